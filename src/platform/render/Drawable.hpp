#pragma once
// What the renderer draws each frame: sprites, lines and particle systems. Each
// registers itself while enabled and active; the renderer orders them by
// sorting order, then z (far first), then hierarchy order.
#include <cstdint>

#include "platform/Math.hpp"
#include "platform/render/SoftRaster.hpp"

namespace gr {

class GameObject;
class Material;
class SpriteLibrary;
class MaterialLibrary;
struct LightField;

// The main camera's mapping for one frame. Screen here means the target's
// pixels with the origin at the TOP left, y down (what the rasteriser uses).
struct FrameView {
    Mat4 worldToCamera;
    float ppu = 72;  // pixels per world unit
    int width = 0, height = 0;
    bool hasCamera = false;

    Vec2 toScreen(Vec3 world) const {
        Vec3 v = worldToCamera.point(world);
        return {float(width) * 0.5f + v.x * ppu, float(height) * 0.5f - v.y * ppu};
    }
    // A screen-space box overlaps the target.
    bool onScreen(Vec2 lo, Vec2 hi) const { return hi.x >= 0 && hi.y >= 0 && lo.x <= float(width) && lo.y <= float(height); }
};

struct DrawContext {
    SoftRaster* raster = nullptr;  // null: a frame that only updates visibility
    const FrameView* view = nullptr;
    const LightField* lights = nullptr;
    SpriteLibrary* sprites = nullptr;
    MaterialLibrary* materials = nullptr;
};

class Drawable {
public:
    virtual ~Drawable() = default;
    virtual GameObject* drawableObject() const = 0;
    virtual int drawSortingOrder() const = 0;
    // Called once per frame: resolve assets, cull; false when nothing is to be drawn.
    // The renderer then reads drawDepth() for the order.
    virtual bool prepare(const DrawContext& ctx) = 0;
    virtual float drawDepth() const = 0;
    virtual void draw(DrawContext& ctx) = 0;
    // Whether draw() sets every pixel of the target to an opaque colour, whatever
    // was there (a full-screen background): then nothing under it needs clearing.
    virtual bool coversTarget(DrawContext&) { return false; }
};

}  // namespace gr
