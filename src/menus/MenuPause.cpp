/*
 * Handles the three ways out of a pause popup. Continuing restarts time, going back loads the map
 * first and restarts time only if that succeeds, and opening the options swaps one popup for the
 * other.
 */
#include "menus/MenuPause.hpp"

#include "ads/ShowAdsManager.hpp"
#include "core/MyConstan.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/ui/Button.hpp"

namespace gr {

void MenuPause::fields(FieldVisitor& v) {
    v("popupOption", popupOption);
    v("popupPause", popupPause);
    v("btContinue", btContinue);
    v("btBack", btBack);
    v("btOption", btOption);
    v("type", type);
}

void MenuPause::start() {
    if (btContinue) btContinue->addListener([this] { ClickContinue(); });
    if (btBack) btBack->addListener([this] { ClickBack(); });
    if (btOption) btOption->addListener([this] { ClickOption(); });
}

void MenuPause::ClickContinue() {
    world().time.timeScale = 1;
    if (popupPause) popupPause->setActive(false);
}

void MenuPause::ClickBack() {
    // A refused load leaves the game paused under its popup.
    if (!world().loadScene(MyConstan::nameScrenMapLevel)) return;
    world().time.timeScale = 1;
    // Reached only after an accepted load, so a refused one shows no ad; without an ads manager
    // the step is skipped.
    if (ShowAdsManager* ads = ShowAdsManager::instance.get()) ads->ShowAdsFull();
}

void MenuPause::ClickOption() {
    // The time scale is not touched, so the level stays paused while the options are open.
    if (popupPause) popupPause->setActive(false);
    if (popupOption) popupOption->setActive(true);
}

GR_REGISTER_COMPONENT(MenuPause);
GR_METHOD(MenuPause, ClickContinue);
GR_METHOD(MenuPause, ClickBack);
GR_METHOD(MenuPause, ClickOption);

}  // namespace gr
