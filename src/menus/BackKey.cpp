#include "menus/BackKey.hpp"

#include "core/GameManager.hpp"
#include "menus/MenuControls.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/ui/Button.hpp"

namespace gr {

void BackKey::fields(FieldVisitor& v) {
    v("popups", popups);
    v("closeButtons", closeButtons);
    v("pauseButton", pauseButton);
    v("controls", controls);
    v("backScene", backScene);
}

void BackKey::update() {
    if (world().input.keyDown("Escape")) Back();
}

void BackKey::Back() {
    for (std::size_t i = popups.size(); i-- > 0;) {
        if (!popups[i] || !popups[i]->activeInHierarchy()) continue;
        if (i < closeButtons.size() && closeButtons[i]) closeButtons[i]->click();
        return;  // an open popup without a close button keeps the key
    }
    World& w = world();
    GameManager* gm = GameManager::find(w);
    if (gm) {
        if (gm->endGame) return;
        // Only the quick panel pauses with no popup open; isShow false means it is out.
        if (w.time.timeScale == 0) {
            if (controls && !controls->isShow) controls->ShowHide();
            return;
        }
        if (pauseButton && pauseButton->gameObject()->activeInHierarchy()) pauseButton->click();
        return;
    }
    if (!backScene.empty()) w.loadScene(backScene);
}

GR_REGISTER_COMPONENT(BackKey);
GR_METHOD(BackKey, Back);

}  // namespace gr
