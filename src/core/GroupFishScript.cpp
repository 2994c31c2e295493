/*
 * Moves a school of fish as one and pays the player once it is eaten up. HealthScript lowers
 * numberFish for each member eaten, and update watches that count. Once numberFishPassTaget
 * reaches numberFish, the children with a FishScript get the new shared target, each with its own
 * scatter; at zero members the parent pays, reports to its spawner and destroys itself.
 */
#include "core/GroupFishScript.hpp"

#include "content/GroupSlots.hpp"
#include "content/LevelSpawners.hpp"
#include "core/FishScript.hpp"
#include "core/GameManager.hpp"
#include "core/HealthScript.hpp"
#include "core/MyConstan.hpp"
#include "core/ScoreFishScript.hpp"
#include "menus/SoundEffectsHelper.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void GroupFishScript::fields(FieldVisitor& v) {
    v("numberFishPassTaget", numberFishPassTaget);
    v("numberFish", numberFish);
    v("target", target);
    v("timeLife", timeLife);
    v("time", time);
    v("scoreGr", scoreGr);
    v("scoreFishPrefab", scoreFishPrefab);
    v("intelligence", intelligence);
}

void GroupFishScript::newTarget() {
    // Integer division: whole-number targets from -6 to 5 and from -5 to 4.
    target = Vec2{float(world().random.range(-600, 599) / 100), float(world().random.range(-500, 499) / 100)};
}

void GroupFishScript::start() { newTarget(); }

// The bonus goes straight into scores without a call to checkAddFish, so it starts no growth step
// by itself.
void GroupFishScript::payBonus() {
    GameObject* player = world().findWithTag(MyConstan::TagPlayer);
    if (auto* h = player ? player->getComponent<HealthScript>() : nullptr) h->scores += scoreGr;
    if (player && scoreFishPrefab) {
        Vec3 p = player->transform().position();
        if (GameObject* label = world().instantiate(scoreFishPrefab.get(), Vec3{p.x, p.y, -2}))
            if (auto* sf = label->getComponent<ScoreFishScript>()) sf->scores = scoreGr;
    }
}

void GroupFishScript::update() {
    time += world().time.deltaTime();
    // Tested before the arrivals, because with both counters at 0 the arrival test would hold too.
    if (numberFish == 0) {
        if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeDopMoiItemSound();
        GameManager* gm = GameManager::find(world());
        int level = gm ? gm->level : 0;
        const std::string& n = gameObject()->name;
        // Only the group levels (7–8, 15–18) pay for a school and count it.
        const LevelSpawner* spawner = levelSpawnerOf(level);
        if (spawner && spawner->groups) {
            payBonus();
            if (GroupSlots* g = groupSlotsOf(world(), level)) g->emptied(n);
        }
        world().destroy(gameObject());
        return;
    }
    if (numberFishPassTaget >= numberFish) {
        newTarget();
        Random& r = world().random;
        // The scatter is in hundredths, from -2.00 to 1.99 in x and from -1.40 to 1.24 in y.
        for (Transform* c : transform().children())
            if (auto* f = c->gameObject().getComponent<FishScript>())
                f->taget = target + Vec2{float(r.range(-200, 199)) / 100.0f, float(r.range(-140, 124)) / 100.0f};
        // Without this reset the test above would hold again on the next update and draw another
        // target.
        numberFishPassTaget = 0;
    }
}

GR_REGISTER_COMPONENT(GroupFishScript);

}  // namespace gr
