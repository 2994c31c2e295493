/*
 * Attaches a hint to the player, shows it for a few seconds and hides it again. AddToPlayer sets
 * the parent, calls show and starts two routines that hand over to each other every half second;
 * one of them counts timeDelay down and calls hide.
 */
#include "core/PopUpFishAbleEat.hpp"

#include "core/GameManager.hpp"
#include "core/MyConstan.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/World.hpp"

namespace gr {

void PopUpFishAbleEat::fields(FieldVisitor& v) {
    v("timeDelay", timeDelay);
    v("levelFish", levelFish);
    v("grfish", grfish);
}

void PopUpFishAbleEat::AddToPlayer() {
    if (GameObject* p = world().findWithTag(MyConstan::TagPlayer)) gameObject()->setParent(p, true);
    show();
    startRoutine("WaitTimeLifeDelay", WaitTimeLifeDelay(0.5f));
}

Routine PopUpFishAbleEat::WaitTimeLifeDelay(float t) {
    co_await seconds(t);
    // With timeDelay at 3, the passes at about 0.5, 1.5 and 2.5 s bring it to 0, and the one at
    // 3.5 s hides the hint.
    if (timeDelay > 0) timeDelay -= 1;
    else hide();
    startRoutine("WaitTimeLifeDelay1", WaitTimeLifeDelay1(0.5f));
}

Routine PopUpFishAbleEat::WaitTimeLifeDelay1(float t) {
    co_await seconds(t);
    startRoutine("WaitTimeLifeDelay", WaitTimeLifeDelay(0.5f));
}

void PopUpFishAbleEat::show() {
    GameManager* gm = GameManager::find(world());
    int level = gm ? gm->level : 0;
    // On these levels the height is relative to the parent, so AddToPlayer has to set the parent
    // before it calls show. Without a GameManager level is 0 and only the world z is flattened.
    if (level == 15 || level == 18 || level == 19 || level == 20) {
        transform().setLocalPosition({transform().localPosition().x, 2, 0});
    } else {
        Vec3 p = transform().position();
        transform().setPosition({p.x, p.y, 0});
    }
    if (auto* r = getComponent<SpriteRenderer>()) r->setEnabled(true);
    auto activate = [&](std::size_t i) {
        if (i < grfish.size() && grfish[i]) grfish[i]->setActive(true);
    };
    // levelFish 0 uses two entries, so the later ones are shifted by one: levelFish 2 shows entry
    // 3.
    switch (levelFish) {
    case 0:
        activate(0);
        activate(1);
        break;
    case 1: activate(2); break;
    case 2: activate(3); break;
    default: break;
    }
}

void PopUpFishAbleEat::hide() {
    if (auto* r = getComponent<SpriteRenderer>()) r->setEnabled(false);
    for (auto& g : grfish)
        if (g) g->setActive(false);
}

GR_REGISTER_COMPONENT(PopUpFishAbleEat);
GR_METHOD(PopUpFishAbleEat, AddToPlayer);

}  // namespace gr
