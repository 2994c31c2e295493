#include "platform/render/Material.hpp"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/AssetPath.hpp"
#include "platform/FieldJson.hpp"
#include "platform/Log.hpp"

namespace gr {
namespace fs = std::filesystem;

// An unset property reads as opaque white, which changes nothing when multiplied in.
Color Material::getColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color{1, 1, 1, 1} : it->second;
}

MaterialLibrary::MaterialLibrary(std::vector<std::string> assetRoots) : roots_(std::move(assetRoots)) {}

// Strips one leading folder, so "Materials/Fish" and "Fish" share one file and one cache entry.
std::string MaterialLibrary::canonicalName(const std::string& name) {
    for (const char* prefix : {"Materials/", "materials/"})
        if (name.rfind(prefix, 0) == 0) return name.substr(std::string(prefix).size());
    return name;
}

std::string MaterialLibrary::fileFor(const std::string& name) const {
    std::string key = canonicalName(name);
    return resolveAsset(roots_, "materials", key + ".json");
}

// The empty name counts as existing because get() answers it with the default material.
bool MaterialLibrary::exists(const std::string& name) const { return name.empty() || !fileFor(name).empty(); }

// Fields are written into m as they are read, so a failure can leave it half filled; the caller
// must discard it then, as get() does.
bool MaterialLibrary::load(const std::string& file, Material& m, std::string& error) {
    std::ifstream in(file);
    nlohmann::json j;
    if (!parseDataJson(in, j, error)) {
        error = "is not JSON: " + error;
        return false;
    }
    if (!j.is_object()) {
        error = "is not a JSON object";
        return false;
    }
    auto fail = [&](const std::string& key, const std::string& what) {
        error = "field \"" + key + "\": " + what;
        return false;
    };
    auto noRefs = [](int, const std::string&) {};
    for (auto& [key, v] : j.items()) {
        std::string err;
        if (key == "look") {
            // A value that is not a string becomes empty text, matches neither choice and ends in
            // the same error as a wrong word.
            std::string s = v.is_string() ? v.get<std::string>() : "";
            if (s == "sprite") m.look = Material::Look::Sprite;
            else if (s == "lit") m.look = Material::Look::Lit;
            else return fail(key, "expected \"sprite\" or \"lit\"");
        } else if (key == "blend") {
            std::string s = v.is_string() ? v.get<std::string>() : "";
            if (s == "alpha") m.blend = BlendMode::Alpha;
            else if (s == "additive") m.blend = BlendMode::Additive;
            else return fail(key, "expected \"alpha\" or \"additive\"");
        } else if (key == "greyscale") {
            if (!v.is_boolean()) return fail(key, "expected true or false");
            m.greyscale = v.get<bool>();
        } else if (key == "color" || key == "ambient") {
            Color c;
            if (!readField(FieldPtr(&c), v, err, noRefs)) return fail(key, "expected a colour");
            // The short form "color" sets the same property as "_Color" inside "colors".
            if (key == "color") m.setColor("_Color", c);
            else m.ambient = c;
        } else if (key == "colors") {
            if (!v.is_object()) return fail(key, "expected an object of colours");
            for (auto& [prop, cv] : v.items()) {
                Color c;
                if (!readField(FieldPtr(&c), cv, err, noRefs)) return fail(key + "." + prop, "expected a colour");
                m.setColor(prop, c);
            }
        } else {
            // Unknown keys fail the whole load, so a misspelt field is reported instead of
            // silently ignored.
            return fail(key, "unknown field");
        }
    }
    return true;
}

// Returns a usable material even on failure, so callers get no null from here. The library keeps
// ownership. askedBy only enriches the log message, and names just the first asker, since later
// calls hit the cache.
Material* MaterialLibrary::get(const std::string& name, const std::string& askedBy) {
    if (name.empty()) return &default_;
    std::string key = canonicalName(name);
    if (auto it = materials_.find(key); it != materials_.end()) return it->second.get();
    auto m = std::make_unique<Material>(key);
    std::string file = fileFor(key);
    std::string error;
    if (file.empty()) {
        Log::error("material \"" + name + "\" (materials/" + key + ".json) not found" +
                   (askedBy.empty() ? "" : ", asked for by " + askedBy));
    } else if (!load(file, *m, error)) {
        Log::error("material \"" + name + "\" (" + file + ") " + error +
                   (askedBy.empty() ? "" : ", asked for by " + askedBy));
        // Starts afresh to drop any fields set before the error.
        m = std::make_unique<Material>(key);
    }
    // The raw pointer is taken before the move empties m; it stays valid as the map grows, because
    // the map holds owning pointers and not the materials themselves.
    Material* raw = m.get();
    materials_[key] = std::move(m);
    return raw;
}

}  // namespace gr
