/*
 * Hooks a click listener onto the Button found on the same object at start; without a Button
 * nothing is registered, and without the sound helper a click only animates.
 */
#include "menus/map/ButtonClick.hpp"

#include "menus/SoundEffectsHelper.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Button.hpp"

namespace gr {

void ButtonClick::start() {
    bt = getComponent<Button>();
    if (bt) bt->addListener([this] { Click(); });
}

void ButtonClick::Click() {
    if (bt) Tween::punchScale(bt->gameObject(), {0.15f, 0.15f, 0.15f}, 0.15f, 8, 1).ease(Ease::SineOut);
    if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeButtonSound();
}

GR_REGISTER_COMPONENT(ButtonClick);

}  // namespace gr
