/*
 * Spawns the assigned effect at a point and schedules its removal after 2 seconds, so repeated
 * calls do not pile up objects.
 */
#include "menus/SpecialEffectsHelper.hpp"

#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

Ref<SpecialEffectsHelper> SpecialEffectsHelper::Instance;

void SpecialEffectsHelper::BotDopMoi(float x, float y, float z) {
    if (!BotDopMoiEffect) return;
    if (GameObject* fx = world().instantiate(BotDopMoiEffect.get(), Vec3{x, y, z})) world().destroy(fx, 2.0f);
}

GR_REGISTER_COMPONENT(SpecialEffectsHelper);

}  // namespace gr
