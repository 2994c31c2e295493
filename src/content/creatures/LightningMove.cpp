/*
 * Eases an object toward a random point in its box and picks a new point once it is within 1 unit.
 * The step shrinks with the distance, so waiting for an exact arrival could take forever.
 */
#include "content/creatures/LightningMove.hpp"

#include <algorithm>

#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void LightningMove::fields(FieldVisitor& v) {
    v("speed", speed);
    v("maxX", maxX);
    v("maxY", maxY);
    v("minX", minX);
    v("minY", minY);
}

void LightningMove::ResetTarget() {
    Random& r = world().random;
    target = {r.range(minX, maxX), r.range(minY, maxY), transform().position().z};
}

void LightningMove::update() {
    Vec3 p = transform().position();
    if (Vec2::distance(p.xy(), target.xy()) <= 1.0f) ResetTarget();
    WalkToCoordinate(p, target);
}

void LightningMove::WalkToCoordinate(Vec3 startPos1, Vec3 endPos1) {
    // A share of the remaining way: speed 1 and a 0.02 s frame cover 2 %. The cap at 1 prevents
    // overshooting on a long frame.
    float t = std::clamp(speed * world().time.deltaTime(), 0.0f, 1.0f);
    transform().setPosition(startPos1 + (endPos1 - startPos1) * t);
}

GR_REGISTER_COMPONENT(LightningMove);

}  // namespace gr
