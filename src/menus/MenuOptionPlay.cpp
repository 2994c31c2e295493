/*
 * Runs an options popup in which the store holds the truth and the button sprites mirror it.
 * Opening state comes from SetBegin, which fills in defaults and then draws; after that each click
 * handler writes its key and redraws only the buttons it affects. Leaving goes either back to the
 * level, by hiding the panel, or to the "Begin" scene, and both ways set the time scale back to 1.
 */
#include "menus/MenuOptionPlay.hpp"

#include "core/FishJoystick.hpp"
#include "core/MyConstan.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"

namespace gr {

void MenuOptionPlay::fields(FieldVisitor& v) {
    v("back", back);
    v("btTouch", btTouch);
    v("btGamepad", btGamepad);
    v("btMusicBg", btMusicBg);
    v("btSoundFx", btSoundFx);
    v("btSensor", btSensor);
    v("optionPanel", optionPanel);
    v("closeSprite", closeSprite);
    v("openSprite", openSprite);
}

void MenuOptionPlay::start() {
    // Defaults are stored and drawn before the listeners are attached, so a click handler starts
    // from settings that are already filled in.
    SetBegin();
    if (back) back->addListener([this] { ClickBack(); });
    if (btTouch) btTouch->addListener([this] { ClickTouch(); });
    if (btSensor) btSensor->addListener([this] { ClickSensor(); });
    if (btGamepad) btGamepad->addListener([this] { ClickGamepad(); });
    if (btMusicBg) btMusicBg->addListener([this] { ClickMusicBg(); });
    if (btSoundFx) btSoundFx->addListener([this] { ClickSoundFx(); });
}

// A missing button or a button without an Image is skipped, so a scene may leave some of them out.
void MenuOptionPlay::look(Button* b, bool open) {
    if (!b) return;
    if (auto* img = b->gameObject()->getComponent<Image>()) img->sprite = open ? openSprite : closeSprite;
}

// Redraws all three buttons on each call, which keeps at most one open: type 2, for example, opens
// the button whose constant equals 2 and closes the others.
void MenuOptionPlay::showControl(int type) {
    look(btTouch.get(), type == MyConstan::Value_TypeController_Touch);
    look(btGamepad.get(), type == MyConstan::Value_TypeController_GamePad);
    look(btSensor.get(), type == MyConstan::Value_TypeController_Sensor);
}

void MenuOptionPlay::SetBegin() {
    Store& s = world().store;
    // A stored 0 is treated as not yet set and becomes 1. Values other than 0 are kept, so a
    // choice made earlier survives reopening.
    for (const char* key : {MyConstan::Key_TypeController, MyConstan::Key_Music_Bg, MyConstan::Key_SoundFx})
        if (s.getInt(key) == 0) s.setInt(key, 1);
    int type = s.getInt(MyConstan::Key_TypeController);
    // An unknown type draws nothing, and the sprites set in the scene stay.
    if (type >= 1 && type <= 3) showControl(type);
    look(btMusicBg.get(), s.getInt(MyConstan::Key_Music_Bg) == 1);
    look(btSoundFx.get(), s.getInt(MyConstan::Key_SoundFx) == 1);
}

void MenuOptionPlay::chooseControl(int type) {
    Store& s = world().store;
    // Picking the active type again costs no store write and no redraw.
    if (s.getInt(MyConstan::Key_TypeController) == type) return;
    s.setInt(MyConstan::Key_TypeController, type);
    showControl(type);
}

void MenuOptionPlay::ClickTouch() { chooseControl(MyConstan::Value_TypeController_Touch); }
void MenuOptionPlay::ClickSensor() { chooseControl(MyConstan::Value_TypeController_Sensor); }
void MenuOptionPlay::ClickGamepad() { chooseControl(MyConstan::Value_TypeController_GamePad); }

void MenuOptionPlay::ClickMusicBg() {
    Store& s = world().store;
    // Only the exact off value turns music on; a stored value that is neither constant counts as
    // on and is switched off.
    bool wasOff = s.getInt(MyConstan::Key_Music_Bg) == MyConstan::Value_music_bg_off;
    s.setInt(MyConstan::Key_Music_Bg, wasOff ? MyConstan::Value_music_bg_on : MyConstan::Value_music_bg_off);
    look(btMusicBg.get(), wasOff);
}

void MenuOptionPlay::ClickSoundFx() {
    Store& s = world().store;
    // Tested the other way round from music: only the exact on value turns effects off, and a
    // value that is neither constant becomes on.
    bool wasOn = s.getInt(MyConstan::Key_SoundFx) == MyConstan::Value_sound_fx_on;
    s.setInt(MyConstan::Key_SoundFx, wasOn ? MyConstan::Value_sound_fx_off : MyConstan::Value_sound_fx_on);
    // The sprite follows the new state, hence the negation: wasOn true means effects have just
    // been switched off.
    look(btSoundFx.get(), !wasOn);
}

void MenuOptionPlay::ClickBack() {
    world().time.timeScale = 1;
    // Lets the joystick take account of a control type chosen here. A missing player or joystick
    // does not stop the panel from closing.
    if (GameObject* p = world().findWithTag(MyConstan::TagPlayer))
        if (auto* j = p->getComponent<FishJoystick>()) j->SetEnableJoystick();
    if (optionPanel) optionPanel->setActive(false);
}

void MenuOptionPlay::ClickBackMenu() {
    // The level may be paused with a time scale of 0, so time is restarted before the next scene
    // loads.
    world().time.timeScale = 1;
    world().loadScene("Begin");
}

GR_REGISTER_COMPONENT(MenuOptionPlay);
GR_METHOD(MenuOptionPlay, ClickTouch);
GR_METHOD(MenuOptionPlay, ClickSensor);
GR_METHOD(MenuOptionPlay, ClickGamepad);
GR_METHOD(MenuOptionPlay, ClickMusicBg);
GR_METHOD(MenuOptionPlay, ClickSoundFx);
GR_METHOD(MenuOptionPlay, ClickBack);
GR_METHOD(MenuOptionPlay, ClickBackMenu);

}  // namespace gr
