#pragma once
// Draws a sprite at its object: through the object's full world matrix (rotation,
// non-uniform scale and the 180° turn about y that mirrors a fish all come out
// right), tinted by `color`, ordered by sortingOrder, then z (far first), then
// hierarchy order.
#include <string>

#include "platform/render/Bounds.hpp"
#include "platform/Component.hpp"
#include "platform/render/Drawable.hpp"
#include "platform/render/QuadPainter.hpp"

namespace gr {

class Sprite;
class Material;

class SpriteRenderer : public Component, public Drawable {
    GR_COMPONENT(SpriteRenderer)
public:
    SpriteRef sprite;
    Color color{1, 1, 1, 1};
    int sortingOrder = 0;
    MaterialRef material;  // empty: the default sprite look
    bool flipX = false;
    bool flipY = false;

    // A runtime multiplier of `color` (the animator's alpha keys use it); not scene data.
    Color animationTint{1, 1, 1, 1};

    void fields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

    void setSprite(const SpriteRef& s) { sprite = s; }
    void setSprite(const std::string& name) { sprite.name = name; }
    // The sprite asset, or nullptr (none set, or missing: logged once).
    Sprite* spriteAsset();
    Material* materialAsset();

    // The world-space box around the drawn sprite (zero size without a sprite).
    Bounds bounds();
    // On screen in the last rendered frame.
    bool isVisible() const;

    // Drawable
    GameObject* drawableObject() const override { return gameObject(); }
    int drawSortingOrder() const override { return sortingOrder; }
    bool prepare(const DrawContext& ctx) override;
    float drawDepth() const override { return depth_; }
    void draw(DrawContext& ctx) override;
    bool coversTarget(DrawContext& ctx) override;

private:
    // The image to draw and where: the quad snapped to whole pixels when the
    // image can be drawn texel for pixel (filter false), else filtered.
    const SoftImage* placed(WorldQuad& q, bool& filter);
    // Corners of the sprite in world space: origin, +u end, +v end.
    bool worldCorners(Vec3& w0, Vec3& w1, Vec3& w3);

    std::string resolvedSprite_, resolvedMaterial_;
    Sprite* sprite_ = nullptr;
    Material* material_ = nullptr;
    bool materialResolved_ = false;
    WorldQuad quad_;
    float depth_ = 0;
    long long visibleFrame_ = -1;
};

}  // namespace gr
