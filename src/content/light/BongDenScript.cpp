/*
 * Adds to the shared wander a picture that faces the way it swims, and a touch that resets the
 * cone and lowers the spawner's count so that another lantern can come.
 */
#include "content/light/BongDenScript.hpp"

#include <cmath>

#include "content/light/AddLightScript.hpp"
#include "content/light/LightScript.hpp"
#include "menus/SoundEffectsHelper.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void BongDenScript::update() {
    // Below 0.05 sideways the last facing stays, so a nearly vertical drift does not flip the
    // picture back and forth.
    LightCreature::update();
    // Face the way it swims (the picture faces right).
    if (std::fabs(velocity.x) > 0.05f) transform().setLocalEulerAngles({0, velocity.x < 0 ? 180.0f : 0.0f, 0});
}

void BongDenScript::touched() {
    if (LightScript* light = LightScript::find(world())) light->spotAngle = 100;
    if (AddLightScript* spawner = AddLightScript::find(world())) --spawner->numberBongDencurnet;
    if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeDopMoiItemSound();
    world().destroyImmediate(gameObject());
}

GR_REGISTER_COMPONENT(BongDenScript);

}  // namespace gr
