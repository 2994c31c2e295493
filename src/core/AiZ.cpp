/*
 * Turns to the player each frame and advances until within 1 unit.
 */
#include "core/AiZ.hpp"

#include "core/MyConstan.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void AiZ::update() {
    if (!target || !target->activeInHierarchy()) {
        target = world().findWithTag(MyConstan::TagPlayer);
        return;
    }
    Vec3 to = target->transform().position();
    transform().lookAt(to);
    // lookAt aims the z axis; this turn brings the x axis onto the target, because the step below
    // runs along x.
    transform().rotate({0, -90, 0});
    if (Vec3::distance(transform().position(), to) > 1)
        transform().translate({speed * world().time.deltaTime(), 0, 0});
}

GR_REGISTER_COMPONENT(AiZ);

}  // namespace gr
