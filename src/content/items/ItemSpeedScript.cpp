/*
 * Lifts the speed item until it leaves the level and, on pick-up, hands out the boost, the
 * thunder, the score label and the points in one call. The boost is only written into the player's
 * PlayerFishBase; nothing here counts its time down.
 */
#include "content/items/ItemSpeedScript.hpp"

#include "content/PickUp.hpp"
#include "core/HealthScript.hpp"
#include "core/PlayerFishBase.hpp"
#include "core/ScoreFishScript.hpp"
#include "core/SettingGame.hpp"
#include "menus/SoundEffectsHelper.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/physics/Collider2D.hpp"

namespace gr {

void ItemSpeedScript::fields(FieldVisitor& v) {
    v("speed", speed);
    v("prefabThunder", prefabThunder);
    v("scoreFishPrefab", scoreFishPrefab);
}

void ItemSpeedScript::awake() { SettingGame::applyWorldScale(*this); }

void ItemSpeedScript::update() {
    transform().translate({0, speed * world().time.deltaTime(), 0}, true);
    if (transform().position().y > 8) world().destroy(gameObject());
}

void ItemSpeedScript::AddThunder() {
    Vec3 p = transform().position();
    // Starts at the item's x but at a fixed y of -7, whatever the height of the pick-up.
    spawnEffect(prefabThunder.get(), {p.x, -7, p.z}, 2.0f);
}

void ItemSpeedScript::onTriggerEnter(Collider2D& other) {
    GameObject* player = pickedUpBy(other);
    if (!player || taken_) return;
    taken_ = true;
    // Without the isUpSpeed test a second item would multiply again, 1.5 * 1.5 = 2.25 times. It
    // also leaves the running timeUpSpeed as it is.
    if (auto* control = player->getComponent<PlayerFishBase>(); control && !control->isUpSpeed) {
        control->isUpSpeed = true;
        control->speed *= 1.5f;
        control->timeUpSpeed = 5;
    }
    if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeEatItemUpSpeedSound();
    AddThunder();
    Vec3 p = transform().position();
    if (scoreFishPrefab)
        if (GameObject* label = world().instantiate(scoreFishPrefab.get(), Vec3{p.x, p.y, -2}))
            if (auto* sf = label->getComponent<ScoreFishScript>()) sf->scores = 50;
    // Added directly, so the points do not depend on the label having been made.
    if (auto* h = player->getComponent<HealthScript>()) h->scores += 50;
    world().destroy(gameObject());
}

GR_REGISTER_COMPONENT(ItemSpeedScript);

}  // namespace gr
