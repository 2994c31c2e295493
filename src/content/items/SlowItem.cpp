/*
 * Eases the slow item from one random target to the next and, on pick-up, freezes the visible
 * fish. start draws the first target; after that update draws a new one whenever the item is
 * within 1 unit, then lets WalkToCoordinate lean and move it. The freeze is only a flag and a
 * duration written into each FishScript.
 */
#include "content/items/SlowItem.hpp"

#include <algorithm>
#include <cmath>

#include "content/PickUp.hpp"
#include "core/FishScript.hpp"
#include "core/HealthScript.hpp"
#include "core/SettingGame.hpp"
#include "menus/SoundEffectsHelper.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace gr {

void SlowItem::fields(FieldVisitor& v) {
    v("prefabPraticle", prefabPraticle);
    v("speed", speed);
    v("maxX", maxX);
    v("maxY", maxY);
    v("minX", minX);
    v("minY", minY);
    v("timeStop", timeStop);
    v("prefabFrost", prefabFrost);
}

void SlowItem::awake() { SettingGame::applyWorldScale(*this); }

void SlowItem::ResetTarget() {
    Random& r = world().random;
    // Keeps the item's own z, so the walk never changes its depth.
    target = {r.range(minX, maxX), r.range(minY, maxY), transform().position().z};
}

void SlowItem::update() {
    Vec3 p = transform().position();
    if (Vec2::distance(p.xy(), target.xy()) <= 1.0f) ResetTarget();
    WalkToCoordinate(p, target);
}

void SlowItem::WalkToCoordinate(Vec3 startPos1, Vec3 endPos1) {
    float dt = world().time.deltaTime();
    // The picture is flat: it leans toward the target's heading about the view axis,
    // so it never turns edge-on.
    if (endPos1.xy().magnitude() > 1e-5f) {
        // The angle is that of the target point seen from the world's origin, in degrees. A
        // quarter of it keeps the lean within 45° either way: target (3, 3) gives 45° and a lean
        // of 11.25°.
        float heading = std::atan2(endPos1.y, endPos1.x) * 57.29578f;
        Quat want = Quat::euler({0, 0, heading * 0.25f});
        transform().setRotation(Quat::slerp(transform().rotation(), want, std::clamp(15.0f * dt, 0.0f, 1.0f)));
    }
    // A share of the remaining way, not a fixed step: speed 1 and dt 0.02 cover 2% of it, so the
    // item slows as it nears. The clamp stops a long frame from overshooting.
    float t = std::clamp(speed * dt, 0.0f, 1.0f);
    transform().setPosition(startPos1 + (endPos1 - startPos1) * t);
}

void SlowItem::AddPraticleSlow() { spawnEffect(prefabPraticle.get(), transform().position(), 4.0f); }

void SlowItem::SlowAllFishInScene() {
    for (GameObject* f : world().findAllWithTag("fish")) {
        auto* r = f->getComponent<SpriteRenderer>();
        auto* fish = f->getComponent<FishScript>();
        if (!r || !fish || !r->isVisible()) continue;
        fish->stopMove = true;
        fish->timeStop = timeStop;  // a fresh freeze, not added to what is left
        if (prefabFrost)
            if (GameObject* frost = world().instantiate(prefabFrost.get(), f))
                world().destroy(frost, timeStop);
    }
}

void SlowItem::onTriggerEnter(Collider2D& other) {
    GameObject* player = pickedUpBy(other);
    if (!player || taken_) return;
    taken_ = true;
    // The calls below still use this item's transform, so they rely on destroy leaving the object
    // usable until this method ends.
    world().destroy(gameObject());
    AddPraticleSlow();
    SlowAllFishInScene();
    if (auto* h = player->getComponent<HealthScript>()) h->dopmoi = true;
    if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeEatItemDownSpeedSound();
}

GR_REGISTER_COMPONENT(SlowItem);

}  // namespace gr
