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

// The target pixels a run of lit sprites covered: while it is set they draw at
// full brightness and the light is applied per pixel over it afterwards.
struct LitBox {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void add(Vec2 lo, Vec2 hi) {
        if (lo.x < x0) x0 = lo.x;
        if (lo.y < y0) y0 = lo.y;
        if (hi.x > x1) x1 = hi.x;
        if (hi.y > y1) y1 = hi.y;
    }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

struct DrawContext {
    SoftRaster* raster = nullptr;  // null: a frame that only updates visibility
    const FrameView* view = nullptr;
    const LightField* lights = nullptr;
    SpriteLibrary* sprites = nullptr;
    MaterialLibrary* materials = nullptr;
    LitBox* deferredLight = nullptr;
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
