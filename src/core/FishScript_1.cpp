/*
 * Counts down timeFllow seconds again and again, and at each end points the FishScript beside it
 * at the player's current position; between those moments that script steers as usual.
 */
#include "core/FishScript_1.hpp"

#include "core/FishScript.hpp"
#include "core/GameManager.hpp"
#include "core/MyConstan.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void FishScript_1::fields(FieldVisitor& v) {
    v("timeFllow", timeFllow);
    v("time", time);
    v("target", target);
    v("gameManager", gameManager);
}

void FishScript_1::start() {
    gameManager = GameManager::find(world());
    time = timeFllow;
}

void FishScript_1::update() {
    if (!target || !target->activeInHierarchy()) target = world().findWithTag(MyConstan::TagPlayer);
    if (time > 0) time -= world().time.deltaTime();
    // After the game ends the timer stays run out, so a continued level aims at the player at
    // once.
    if (time <= 0 && !(gameManager && gameManager->endGame)) {
        time = timeFllow;
        if (auto* f = getComponent<FishScript>(); f && target) f->taget = target->transform().position().xy();
    }
}

GR_REGISTER_COMPONENT(FishScript_1);

}  // namespace gr
