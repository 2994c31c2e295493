/*
 * Handles the 1-up's pick-up: checks that the player's mouth made the contact and that the game is
 * still on, adds growth points, then plays the effects and destroys the whole item.
 */
#include "content/items/Up1Level.hpp"

#include "content/FishSlotsSpawner.hpp"
#include "content/LevelSpawners.hpp"
#include "content/PickUp.hpp"
#include "core/GameManager.hpp"
#include "core/HealthScript.hpp"
#include "core/MyConstan.hpp"
#include "menus/SoundEffectsHelper.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/physics/Collider2D.hpp"

namespace gr {

void Up1Level::onTriggerEnter(Collider2D& other) {
    GameObject* mouth = other.gameObject();
    if (!mouth || mouth->name != "dau") return;
    GameManager* gm = GameManager::find(world());
    if (gm && gm->endGame) return;
    GameObject* player = mouth->parent();
    // A "dau" whose parent lacks the player tag is refused here.
    if (!player || !player->compareTag(MyConstan::TagPlayer)) return;
    // The trigger sits on a child, so the parent is what must go; an item without a parent stands
    // for itself.
    GameObject* item = gameObject()->parent() ? gameObject()->parent() : gameObject();
    if (taken_) return;
    taken_ = true;
    auto* h = player->getComponent<HealthScript>();
    // Levels without growth (schools, groups) give nothing here.
    if (FishSlotsSpawner* spawner = gm ? growthSlotsOf(world(), gm->level) : nullptr; spawner && h) {
        // Added before the growth check so that it sees the new total: a maxScoreFishPlayer of 300
        // gives 100.
        h->scores += spawner->maxScoreFishPlayer / 3;
        h->checkAddFish(h, player);
    }
    spawnEffect(prefabPraticle.get(), item->transform().position(), 4.0f);
    if (h) h->dopmoi = true;
    if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeEatItem1UpSound();
    world().destroy(item);
}

GR_REGISTER_COMPONENT(Up1Level);

}  // namespace gr
