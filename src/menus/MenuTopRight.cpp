/*
 * Shows the lives and a pause button, refreshing both by polling. Begin copies the player's lives
 * into the text and compares the end flag with the panel, then Wait starts a new Begin after 0.2
 * seconds, so a change appears with a short delay.
 */
#include "menus/MenuTopRight.hpp"

#include "core/GameManager.hpp"
#include "core/HealthScript.hpp"
#include "core/MyConstan.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace gr {

void MenuTopRight::fields(FieldVisitor& v) {
    v("btPause", btPause);
    v("textLifes", textLifes);
    v("pausePopUp", pausePopUp);
    v("menuRight", menuRight);
    v("lifes", lifes);
}

void MenuTopRight::start() {
    if (btPause) btPause->addListener([this] { clickPause(); });
    // A starting figure, replaced once Begin finds the player's HealthScript; if it finds none,
    // the last known count stays.
    lifes = 3;
    if (textLifes) textLifes->setText(std::to_string(lifes));
    if (menuRight) menuRight->setActive(true);
    startRoutine("Begin", Begin());
}

Routine MenuTopRight::Begin() {
    if (GameObject* p = world().findWithTag(MyConstan::TagPlayer))
        if (auto* h = p->getComponent<HealthScript>()) lifes = h->lifes;
    if (textLifes) textLifes->setText(std::to_string(lifes));
    GameManager* gm = GameManager::find(world());
    if (gm && menuRight) {
        if (gm->endGame) {
            menuRight->setActive(false);
            // Records that the panel was hidden here, so only a panel hidden by this routine is
            // shown again.
            hiddenAtEnd_ = true;
        } else if (hiddenAtEnd_) {  // the level came back after a continue
            menuRight->setActive(true);
            hiddenAtEnd_ = false;
        }
    }
    co_await Wait();
}

Routine MenuTopRight::Wait() {
    co_await seconds(0.2f);
    // Starts a fresh Begin instead of looping, so the awaiting Begin can finish.
    startRoutine("Begin", Begin());
}

void MenuTopRight::clickPause() {
    world().time.timeScale = 0;
    if (pausePopUp) pausePopUp->setActive(true);
}

GR_REGISTER_COMPONENT(MenuTopRight);
GR_METHOD(MenuTopRight, clickPause);

}  // namespace gr
