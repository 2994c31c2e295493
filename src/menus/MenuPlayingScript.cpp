/*
 * Turns a press on this object's own collider into a pause, by stopping time and opening a popup.
 */
#include "menus/MenuPlayingScript.hpp"

#include "core/GameManager.hpp"
#include "core/PlayerControl.hpp"
#include "menus/SoundEffectsHelper.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void MenuPlayingScript::fields(FieldVisitor& v) {
    v("pausePopUp", pausePopUp);
    v("isPause", isPause);
    v("time", time);
    v("timeRemoveAd", timeRemoveAd);
}

// Clears a pause carried over from before, since update refuses to pause while the scale is 0.
void MenuPlayingScript::start() { world().time.timeScale = 1; }

void MenuPlayingScript::update() {
    World& w = world();
    if (!w.input.pointerDown()) return;
    Collider2D* hit = w.physics().overlapPoint(screenToWorld(w.input.pointerPosition()).xy());
    // The collider found at the point must belong to this object; a press on another one does
    // nothing.
    if (!hit || hit->gameObject() != gameObject()) return;
    if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeButtonSound();
    GameManager* gm = GameManager::find(w);
    // An already paused or finished level keeps its state, though the button sound has played.
    if (w.time.timeScale > 0 && !(gm && gm->endGame)) {
        w.time.timeScale = 0;
        if (pausePopUp) pausePopUp->setActive(true);
    }
}

GR_REGISTER_COMPONENT(MenuPlayingScript);

}  // namespace gr
