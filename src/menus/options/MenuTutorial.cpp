#include "menus/options/MenuTutorial.hpp"

#include "menus/MenuControls.hpp"
#include "platform/Log.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

namespace {
void show(Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

void MenuTutorial::fields(FieldVisitor& v) {
    v("tutorialVideo", tutorialVideo);
    v("menuTutorial", menuTutorial);
    v("panelControl", panelControl);
    v("menuTopRight", menuTopRight);
}

void MenuTutorial::start() {
    world().time.timeScale = 0;
    holdClock_ = true;
    show(tutorialVideo, true);
}

void MenuTutorial::update() {
    // Other parts of the level run the clock when they start (the pause button, an
    // app-open ad closing); until the player has read this, the level waits.
    if (holdClock_) world().time.timeScale = 0;
}

void MenuTutorial::ShowTutorialVideo() {
    show(menuTopRight, false);
    show(panelControl, false);
    show(menuTutorial, true);
    show(tutorialVideo, true);
    Log::info("show tutorial");
}

void MenuTutorial::HideTutorialVideo() {
    holdClock_ = false;
    show(menuTopRight, true);
    show(panelControl, true);
    show(menuTutorial, false);
    show(tutorialVideo, false);
    // The quick control panel decides the clock: in the first levels it runs play again.
    if (panelControl)
        if (auto* controls = panelControl->getComponent<MenuControls>()) controls->ShowHide();
    Log::info("hide tutorial");
}

void MenuTutorial::HideMenuTutorial() { show(menuTutorial, false); }

GR_REGISTER_COMPONENT(MenuTutorial);
GR_METHOD(MenuTutorial, ShowTutorialVideo);
GR_METHOD(MenuTutorial, HideTutorialVideo);
GR_METHOD(MenuTutorial, HideMenuTutorial);

}  // namespace gr
