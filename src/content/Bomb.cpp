/*
 * Leaves the explosion at the bomb's position; the sound is skipped when there is no
 * SoundEffectsHelper.
 */
#include "content/Bomb.hpp"

#include "content/PickUp.hpp"
#include "menus/SoundEffectsHelper.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void Bomb::AddEffectBomb() {
    spawnEffect(effectBomb.get(), transform().position(), 3.0f);
    if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeBombSound();
}

GR_REGISTER_COMPONENT(Bomb);

}  // namespace gr
