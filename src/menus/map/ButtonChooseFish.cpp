/*
 * Draws one fish's button from what PopupChooseFish says of its index, and passes a click back to
 * that popup. The button keeps no ownership state of its own, so Show() has to run again before a
 * purchase becomes visible.
 */
#include "menus/map/ButtonChooseFish.hpp"

#include "core/MyConstan.hpp"
#include "menus/map/PopupChooseFish.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/i18n/LocalizationManager.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace gr {

void ButtonChooseFish::fields(FieldVisitor& v) {
    v("bt", bt);
    v("priceText", priceText);
    v("lockImage", lockImage);
    v("index", index);
}

void ButtonChooseFish::start() {
    Show();
    if (bt) bt->addListener([this] { Click(); });
    if (priceText) priceText->font = "Arial.ttf";
}

// The popup may be shown again after a purchase elsewhere: show what is owned now.
void ButtonChooseFish::onEnable() {
    // Before start() has run this does nothing, as start() makes the first Show() itself.
    if (life().started) Show();
}

void ButtonChooseFish::Show() {
    const bool owned = PopupChooseFish::owned(world(), index);
    if (lockImage) lockImage->gameObject()->setActive(!owned);
    if (!priceText) return;
    if (owned) {
        std::string play = LocalizationManager::instance().getText("uiPlay");
        // An empty translation falls back to the English word.
        priceText->setText(play.empty() ? "Play" : play);
    } else {
        auto* popup = world().findObjectOfType<PopupChooseFish>(true);
        // When no popup is found, the price reads 0.
        priceText->setText(std::to_string(popup ? popup->price(index) : 0));
    }
}

void ButtonChooseFish::Click() {
    if (auto* popup = world().findObjectOfType<PopupChooseFish>(true)) popup->ChooseFish(index);
}

GR_REGISTER_COMPONENT(ButtonChooseFish);
GR_METHOD(ButtonChooseFish, Click);

}  // namespace gr
