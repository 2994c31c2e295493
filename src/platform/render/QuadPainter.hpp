#pragma once
// Paints a textured parallelogram (a sprite, a particle) with a material: one
// quad for the plain look; for the lit look, one colour when no light reaches
// it, else a grid of vertices lit one by one where a light falls on it.
#include "platform/Math.hpp"
#include "platform/render/Drawable.hpp"

namespace gr {

class Material;

struct WorldQuad {
    Vec3 w0, w1, w3;  // world corners: origin, end of the u edge, end of the v edge
    Vec2 s0, s1, s3;  // the same corners on screen (top-left origin)
    float u0 = 0, v0 = 1, u1 = 1, v1 = 0;  // image coordinates at w0 (u0, v0), w1 (u1, v0), w3 (u0, v1)
};

// Straight-alpha colour to the rasteriser's.
inline RasterColor rasterColor(Color c) { return {c.r, c.g, c.b, c.a}; }

// filter: sample bilinearly (the quad is rotated or scaled against the image).
void paintQuad(DrawContext& ctx, const SoftImage* image, const WorldQuad& q, Color tint, const Material& m,
               bool filter = false);

}  // namespace gr
