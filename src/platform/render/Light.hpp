#pragma once
// The spot light of the dark levels. It sits at its object and shines along the
// object's forward axis (+z, into the scene, unless rotated), a cone of
// spotAngle degrees (full angle) reaching range units.
//
// Only content drawn with a lit material ("look": "lit") is affected: such
// content shows the material's ambient colour, plus the light of every spot
// that reaches it:  ambient + color * intensity * cone falloff * distance falloff,
// clamped to 1. On a plane at distance d in front of the light the lit patch is
// a disc of radius d * tan(spotAngle / 2), soft over its outer `softness` part;
// brightness falls with the distance r from the light as (1 - (r / range)^2)^2.
// A flat light (the default) lights everything as if it lay on the plane
// z = planeZ, so the background far behind and the fish in front share one
// lit disc, as a player of a 2D game expects; otherwise each point is lit at
// its own depth.
#include <cstdint>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace gr {

class Light : public Component {
    GR_COMPONENT(Light)
public:
    float spotAngle = 30.0f;  // degrees, full cone
    float range = 10.0f;
    float intensity = 1.0f;
    Color color{1, 1, 1, 1};
    float softness = 0.5f;  // the outer part of the cone that fades, 0..1
    bool flat = true;
    float planeZ = 0;

    void fields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;
};

// Every enabled light of a frame, ready for evaluation at points.
struct LightField {
    struct Spot {
        Vec3 position, forward;
        float cosOuter = 1, cosInner = 1, tanHalf = 0, range = 0, intensity = 0;
        bool flat = false;
        float planeZ = 0;
        Color color;
    };
    std::vector<Spot> spots;

    void clear() { spots.clear(); }
    void add(const Light& light);
    bool empty() const { return spots.empty(); }

    // The light reaching a world point, over an ambient colour (alpha kept).
    Color at(Vec3 p, Color ambient) const;
    // Where a spot can light the plane z = planeZ: a disc in world x, y.
    // False when it cannot reach the plane at all; radius < 0 when the disc is
    // unbounded (a tilted light): treat everything as possibly lit.
    static bool footprint(const Spot& s, float planeZ, Vec2& centre, float& radius);
};

class Drawable;
class SoftRaster;
struct DrawContext;

// The lit frame: draws a frame's sorted drawables with the lit sprites lit per
// pixel. Consecutive lit sprites sharing an ambient colour draw at full
// brightness (the fast unlit path), then one pass multiplies what they covered
// by the light at each pixel; a run that follows other content is drawn on a
// clear layer and laid over it. With flat lights shining straight into an
// unrotated view the light at a pixel depends on its screen place alone, so
// this is the same picture as lighting each sprite, at about the unlit cost.
// Returns false, having drawn nothing, when the frame holds no lit sprite or a
// light or view it cannot light this way (the caller then draws as usual).
bool drawLitFrame(SoftRaster& raster, std::uint32_t* pixels, int width, int height, int pitchBytes, DrawContext& ctx,
                  const std::vector<Drawable*>& list, Color background, std::uint64_t& pixelsTouched);

}  // namespace gr
