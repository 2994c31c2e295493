/*
 * Stretches this object along x to the share of the target score that the player has reached. A
 * repeating call does the work, and it fetches missing references before measuring, so the player
 * and the manager may turn up later than the bar.
 */
#include "core/ScoreBarScript.hpp"

#include "core/GameManager.hpp"
#include "core/HealthScript.hpp"
#include "core/MyConstan.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void ScoreBarScript::fields(FieldVisitor& v) {
    v("fishPlayer", fishPlayer);
    v("addFish", addFish);
    v("gameManager", gameManager);
}

void ScoreBarScript::start() {
    gameManager = GameManager::find(world());
    invokeRepeating("MyUpdate", 0.2f, 0.1f, [this] { MyUpdate(); });
}

void ScoreBarScript::MyUpdate() {
    if (!fishPlayer || !fishPlayer->activeInHierarchy()) {
        fishPlayer = world().findWithTag(MyConstan::TagPlayer);
        return;
    }
    if (!addFish) addFish = world().find("AddFish");
    if (!gameManager) gameManager = GameManager::find(world());
    if (!gameManager || gameManager->endGame || gameManager->isTienCa) return;
    auto* h = fishPlayer->getComponent<HealthScript>();
    // A zero target cannot be divided by, so the bar keeps its last width.
    if (!h || gameManager->maxScores == 0) return;
    Vec3 s = transform().localScale();
    // The casts make this a real division: 50 of 200 gives 0.25.
    transform().setLocalScale({float(h->scores) / float(gameManager->maxScores), s.y, s.z});
}

GR_REGISTER_COMPONENT(ScoreBarScript);

}  // namespace gr
