/*
 * Drives a control panel whose buttons store a controller type and recolour themselves to match. A
 * choice runs in a fixed order: write the store, retint the buttons from it, then toggle the
 * panel, which also sets the time scale and updates the player's joystick. Beside that, two
 * routines restart each other to watch the level's end flag and hide or restore the toggle button.
 */
#include "menus/MenuControls.hpp"

#include "core/FishJoystick.hpp"
#include "core/GameManager.hpp"
#include "core/MyConstan.hpp"
#include "platform/render/Animator.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"

namespace gr {

void MenuControls::fields(FieldVisitor& v) {
    v("animator", animator);
    v("btSensor", btSensor);
    v("btGamePad", btGamePad);
    v("btTouch", btTouch);
    v("btShowHide", btShowHide);
    v("isShow", isShow);
    v("selectColor", selectColor);
    v("notSelectColor", notSelectColor);
}

void MenuControls::start() {
    // Replaces whatever the visited field held with the Animator on this same object.
    animator = getComponent<Animator>();
    if (btShowHide) btShowHide->addListener([this] { ShowHide(); });
    if (btSensor) btSensor->addListener([this] { ClickSensor(); });
    if (btGamePad) btGamePad->addListener([this] { ClickGamePad(); });
    if (btTouch) btTouch->addListener([this] { ClickTouch(); });
    SetSelectButton();
    startRoutine("CheckEndGame", CheckEndGame());
    GameManager* gm = GameManager::find(world());
    // isShow names the action the next ShowHide takes: true opens and pauses, false closes and
    // resumes. In levels up to 2 the first toggle therefore takes the closing branch.
    if (gm && gm->level <= 2) isShow = false;
}

void MenuControls::tint(Button* b, bool selected) {
    if (!b) return;
    if (auto* img = b->gameObject()->getComponent<Image>()) img->color = selected ? selectColor : notSelectColor;
}

void MenuControls::SetSelectButton() {
    int type = world().store.getInt(MyConstan::Key_TypeController);
    // A stored value outside 1 to 3, such as 0, leaves the three button colours as they were.
    if (type < 1 || type > 3) return;
    tint(btSensor.get(), type == MyConstan::Value_TypeController_Sensor);
    tint(btGamePad.get(), type == MyConstan::Value_TypeController_GamePad);
    tint(btTouch.get(), type == MyConstan::Value_TypeController_Touch);
}

void MenuControls::ShowHide() {
    // Looks the animator up again if start found none; without one the time scale and isShow still
    // change.
    if (!animator) animator = getComponent<Animator>();
    if (isShow) {
        world().time.timeScale = 0;
        if (animator) {
            // Both flags are written on each toggle, so show and hide are never left true
            // together.
            animator->setBool("show", true);
            animator->setBool("hide", false);
        }
        isShow = false;
    } else {
        world().time.timeScale = 1;
        if (animator) {
            animator->setBool("show", false);
            animator->setBool("hide", true);
        }
        isShow = true;
    }
    // Runs on opening and on closing. When the call comes from choose, the new controller type is
    // already in the store by now.
    if (GameObject* p = world().findWithTag(MyConstan::TagPlayer))
        if (auto* j = p->getComponent<FishJoystick>()) j->SetEnableJoystick();
}

// ShowHide is a toggle, so this closes the panel only if it was open (isShow false). Choosing the
// current type again still toggles it.
void MenuControls::choose(int type) {
    world().store.setInt(MyConstan::Key_TypeController, type);
    SetSelectButton();
    ShowHide();
}

void MenuControls::ClickSensor() { choose(MyConstan::Value_TypeController_Sensor); }
void MenuControls::ClickGamePad() { choose(MyConstan::Value_TypeController_GamePad); }
void MenuControls::ClickTouch() { choose(MyConstan::Value_TypeController_Touch); }

Routine MenuControls::CheckEndGame() {
    co_await nextFrame();
    GameManager* gm = GameManager::find(world());
    if (gm && btShowHide) {
        if (gm->endGame) {
            btShowHide->gameObject()->setActive(false);
            // Remembers that this routine did the hiding, so the branch below never reactivates a
            // button that something else switched off.
            hiddenAtEnd_ = true;
        } else if (hiddenAtEnd_) {  // the level came back after a continue
            btShowHide->gameObject()->setActive(true);
            hiddenAtEnd_ = false;
        }
    }
    // Each pass ends by starting the other routine, so the check repeats about every 0.4 seconds
    // plus a frame instead of on each frame.
    startRoutine("Wait", Wait());
}

Routine MenuControls::Wait() {
    co_await seconds(0.4f);
    startRoutine("CheckEndGame", CheckEndGame());
}

GR_REGISTER_COMPONENT(MenuControls);
GR_METHOD(MenuControls, ShowHide);
GR_METHOD(MenuControls, ClickSensor);
GR_METHOD(MenuControls, ClickGamePad);
GR_METHOD(MenuControls, ClickTouch);

}  // namespace gr
