/*
 * Swings an object around the angles it had at start, each axis with its own limit and frequency.
 */
#include "minigame/TrignometricRotation.hpp"

#include <cmath>

#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void TrignometricRotation::fields(FieldVisitor& v) {
    v("AngleLimit", AngleLimit);
    v("RotationFrequency", RotationFrequency);
    v("StartRotation", StartRotation);
    v("FinalRotation", FinalRotation);
}

void TrignometricRotation::start() { StartRotation = transform().localEulerAngles(); }

void TrignometricRotation::update() {
    auto sq = [](Vec3 a) { return a.x * a.x + a.y * a.y + a.z * a.z; };
    // If either vector is almost zero in all three axes, the transform is left untouched.
    if (sq(AngleLimit) < 1e-10f || sq(RotationFrequency) < 1e-10f) return;
    const float t = float(world().time.time());
    // Computed from the start angle, so errors do not add up over frames. With start 30, limit 10
    // and frequency 2, the angle peaks at 40 when t is about 0.785, as sin takes radians.
    FinalRotation = {StartRotation.x + AngleLimit.x * std::sin(t * RotationFrequency.x),
                     StartRotation.y + AngleLimit.y * std::sin(t * RotationFrequency.y),
                     StartRotation.z + AngleLimit.z * std::sin(t * RotationFrequency.z)};
    transform().setLocalEulerAngles(FinalRotation);
}

GR_REGISTER_COMPONENT(TrignometricRotation);

}  // namespace gr
