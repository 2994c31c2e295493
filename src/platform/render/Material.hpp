#pragma once
// Materials: how a renderer's content is drawn. Shared by name, so code that
// changes a colour ("_Color") changes every renderer that uses the material.
//
// A material's name is its path under materials/ without ".json"; the prefix
// "Materials/" (as the game writes resource paths) is accepted and ignored.
// The empty name is the default sprite look. File format (docs/rendering.md):
//   { "look": "sprite" | "lit",        lit: dark except inside spot lights
//     "color": "#ffffffff",            "_Color", multiplied into the content
//     "blend": "alpha" | "additive",
//     "greyscale": false,              draw the content in grey
//     "ambient": [r, g, b] }           lit look: the light outside every spot light
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Fields.hpp"
#include "platform/Math.hpp"
#include "platform/render/SoftRaster.hpp"

namespace gr {

class Material {
public:
    enum class Look { Sprite, Lit };

    explicit Material(std::string name = {}) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    Look look = Look::Sprite;
    BlendMode blend = BlendMode::Alpha;
    bool greyscale = false;
    Color ambient{0.12f, 0.14f, 0.22f, 1};
    bool lit() const { return look == Look::Lit; }

    // Named colour properties; "_Color" is the main colour (white by default).
    void setColor(const std::string& property, Color c) { colors_[property] = c; }
    Color getColor(const std::string& property = "_Color") const;
    bool hasProperty(const std::string& property) const { return colors_.count(property) > 0; }
    Color color() const { return getColor("_Color"); }

private:
    std::string name_;
    std::map<std::string, Color> colors_;
};

class MaterialLibrary {
public:
    explicit MaterialLibrary(std::vector<std::string> assetRoots);

    // The shared material of that name; the default for an empty name. A missing
    // or unreadable file logs one error naming it and who asked, and the name then
    // stands for a default-looking material (so code may still set its colour).
    Material* get(const std::string& name, const std::string& askedBy = {});
    Material* get(const MaterialRef& ref, const std::string& askedBy = {}) { return get(ref.name, askedBy); }
    Material* defaultMaterial() { return &default_; }
    static std::string canonicalName(const std::string& name);
    bool exists(const std::string& name) const;
    std::string fileFor(const std::string& name) const;
    // Reads a material file into m; false with the reason.
    static bool load(const std::string& file, Material& m, std::string& error);

private:
    std::vector<std::string> roots_;
    Material default_;
    std::map<std::string, std::unique_ptr<Material>> materials_;
};

}  // namespace gr
