/*
 * Each frame it turns its object about the vertical toward the target, then moves it forward along
 * its own z axis.
 */
#include "core/FishLife.hpp"

#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void FishLife::fields(FieldVisitor& v) {
    v("target", target);
    v("enemyTransform", enemyTransform);
    v("speed", speed);
    v("rotationSpeed", rotationSpeed);
}

void FishLife::update() {
    if (!target) return;
    Vec3 d = target->transform().position() - transform().position();
    // Right on the target there is no direction to look along, so the last heading is kept.
    if (d.sqrMagnitude() > 1e-10f) {
        Vec3 e = Quat::lookRotation(d).eulerAngles();
        transform().setEulerAngles({0, e.y, 0});
    }
    transform().translate(Vec3{0, 0, speed * world().time.deltaTime()});
}

GR_REGISTER_COMPONENT(FishLife);

}  // namespace gr
