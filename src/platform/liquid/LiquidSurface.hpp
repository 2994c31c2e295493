#pragma once
// The liquid's picture (the scene object "EffectQuad"): every enabled particle
// adds a smooth bump to a density field, and where the field passes `threshold`
// the liquid is drawn as one body in the particles' blended colour, with an
// outline band `outlineWidth` pixels wide just inside its edge, anti-aliased.
// The field is built on a grid `cellSize` pixels wide and interpolated between
// grid points, so the cost follows the wet area of the screen, not the particles.
//
// Steam is drawn the same way, in its own (lighter, see-through) colour.
// Moving or scaling the object moves and scales the picture with it, about where
// the object stood when it started (a level shows its water inside a glass that way).
#include <cstdint>
#include <vector>

#include "platform/Component.hpp"
#include "platform/render/Drawable.hpp"

namespace gr {

class LiquidSurface : public Component, public Drawable {
    GR_COMPONENT(LiquidSurface)

public:
    int sortingOrder = 5;
    float threshold = 0.5f;     // field value of the edge
    float blobScale = 2.2f;     // a particle's bump reaches this many radii
    float outlineWidth = 2.5f;  // pixels
    Color outlineColor{0.9f, 0.97f, 1.0f, 1.0f};
    float fillAlpha = 0.85f;
    Color steamColor{0.92f, 0.95f, 1.0f, 0.45f};
    int cellSize = 4;           // pixels per grid step (2..8)

    void fields(FieldVisitor& v) override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

    // Drawable
    GameObject* drawableObject() const override { return gameObject(); }
    int drawSortingOrder() const override { return sortingOrder; }
    bool prepare(const DrawContext& ctx) override;
    float drawDepth() const override { return depth_; }
    void draw(DrawContext& ctx) override;

    // Draws the liquid of `liquid` into ARGB pixels (the draw above, and the benchmark).
    void drawInto(class LiquidWorld& liquid, const FrameView& view, std::uint32_t* pixels, int width, int height,
                  int pitchPixels);

private:
    float depth_ = 0;
    bool haveStart_ = false;
    Mat4 startInverse_;
    // Grid, reused frame to frame.
    std::vector<float> field_, red_, green_, blue_, steam_;
    int gw_ = 0, gh_ = 0;
};

}  // namespace gr
