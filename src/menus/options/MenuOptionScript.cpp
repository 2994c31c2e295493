/*
 * Shows the stored control type, music and effects settings as open or closed sprites and changes
 * them on a press. start fills in settings that read as 0 and draws the sprites. update finds the
 * button under the pointer and passes it to press, which hands over to chooseControl, toggle or
 * the scene change. The store holds the current choice, so each change updates sprite and key
 * together.
 */
#include "menus/options/MenuOptionScript.hpp"

#include "core/Language.hpp"
#include "core/MyConstan.hpp"
#include "core/PlayerControl.hpp"
#include "menus/SoundEffectsHelper.hpp"
#include "menus/options/OptionsNames.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace gr {

void MenuOptionScript::fields(FieldVisitor& v) {
    v("btTouch", btTouch);
    v("btGamepad", btGamepad);
    v("btSensor", btSensor);
    v("btMusicBg", btMusicBg);
    v("btSoundFx", btSoundFx);
    v("btBack", btBack);
    v("closeSprite", closeSprite);
    v("openSprite", openSprite);
    v("type", type);
}

void MenuOptionScript::look(GameObject* button, bool open) {
    if (!button) return;
    if (auto* r = button->getComponent<SpriteRenderer>()) r->sprite = open ? openSprite : closeSprite;
}

void MenuOptionScript::start() {
    // The scene's captions follow the stored language also when the game starts here.
    applyStoredLanguage();
    Store& s = world().store;
    // Done before the sprites are drawn, so the reads below do not meet a 0; for music and effects
    // the 1 means on.
    for (const char* key : {MyConstan::Key_TypeController, MyConstan::Key_Music_Bg, MyConstan::Key_SoundFx})
        if (s.getInt(key) == 0) s.setInt(key, 1);
    int t = s.getInt(MyConstan::Key_TypeController);
    look(btTouch.get(), t == MyConstan::Value_TypeController_Touch);
    look(btGamepad.get(), t == MyConstan::Value_TypeController_GamePad);
    look(btSensor.get(), t == MyConstan::Value_TypeController_Sensor);
    look(btMusicBg.get(), s.getInt(MyConstan::Key_Music_Bg) == MyConstan::Value_music_bg_on);
    look(btSoundFx.get(), s.getInt(MyConstan::Key_SoundFx) == MyConstan::Value_sound_fx_on);
}

void MenuOptionScript::update() {
    World& w = world();
    if (!w.input.pointerDown()) return;
    // The query yields a single collider, so another object's collider lying over a button can
    // take its press. Keep the buttons clear of other colliders.
    Collider2D* hit = w.physics().overlapPoint(screenToWorld(w.input.pointerPosition()).xy());
    if (!hit) return;
    for (GameObject* b : {btTouch.get(), btGamepad.get(), btSensor.get(), btMusicBg.get(), btSoundFx.get(),
                          btBack.get()})
        if (b && hit->gameObject() == b) {
            press(b);
            return;
        }
}

void MenuOptionScript::press(GameObject* b) {
    // Without this check a null argument would match the first unset button reference, which is
    // null too.
    if (!b) return;
    // Played before the switch: turning effects off still clicks, turning them on is silent.
    if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeButtonSound();
    if (b == btTouch.get()) {
        chooseControl(b, MyConstan::Value_TypeController_Touch);
    } else if (b == btGamepad.get()) {
        chooseControl(b, MyConstan::Value_TypeController_GamePad);
    } else if (b == btSensor.get()) {
        chooseControl(b, MyConstan::Value_TypeController_Sensor);
    } else if (b == btMusicBg.get()) {
        toggle(b, MyConstan::Key_Music_Bg);
    } else if (b == btSoundFx.get()) {
        toggle(b, MyConstan::Key_SoundFx);
    } else if (b == btBack.get()) {
        world().loadScene(OptionsNames::SceneBegin);
    }
}

void MenuOptionScript::chooseControl(GameObject* button, int controlType) {
    Store& s = world().store;
    // Pressing the type already in use ends here, so a control type can be replaced but not
    // switched off.
    if (s.getInt(MyConstan::Key_TypeController) == controlType) return;
    // Only the pressed button compares equal, so the previous choice closes in the same pass.
    for (GameObject* b : {btTouch.get(), btGamepad.get(), btSensor.get()}) look(b, b == button);
    s.setInt(MyConstan::Key_TypeController, controlType);
}

void MenuOptionScript::toggle(GameObject* button, const char* key) {
    Store& s = world().store;
    // A stored 1 becomes 2 and closes the sprite; any other value becomes 1 and opens it.
    bool wasOn = s.getInt(key) == 1;  // 1 on, 2 off for both keys
    look(button, !wasOn);
    s.setInt(key, wasOn ? 2 : 1);
}

GR_REGISTER_COMPONENT(MenuOptionScript);

}  // namespace gr
