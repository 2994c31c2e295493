/*
 * Drives a computer fish from target to target. update() chooses the target, works out the
 * velocity and turns the fish to face its motion; fixedUpdate() hands that velocity to the physics
 * body. A lone fish picks its next target itself, while a group member reports its arrival to the
 * GroupFishScript on its parent. Once its HealthScript has die1 set, the fish heads for the player
 * without steering limits and shrinks. The end of the game stops update(), but not fixedUpdate().
 */
#include "core/FishScript.hpp"

#include "core/GameManager.hpp"
#include "core/GroupFishScript.hpp"
#include "core/HealthScript.hpp"
#include "core/MyConstan.hpp"
#include "core/PlayerControl.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/World.hpp"

namespace gr {

void FishScript::fields(FieldVisitor& v) {
    v("taget", taget);
    v("deriction", deriction);
    v("velocity", velocity);
    v("velocityNew", velocityNew);
    v("speed", speed);
    v("positionPrev", positionPrev);
    v("quayDau", quayDau);
    v("centerDauXXuoi", centerDauXXuoi);
    v("centerDauXNguoc", centerDauXNguoc);
    v("centerXXuoi", centerXXuoi);
    v("centerXNguoc", centerXNguoc);
    v("inGroup", inGroup);
    v("stopMove", stopMove);
    v("maxX", maxX);
    v("maxY", maxY);
    v("intelligence", intelligence);
    v("isdanger", isdanger);
    v("timeQuayDau", timeQuayDau);
    v("timeStop", timeStop);
    v("gameManager", gameManager);
    v("playerGameObject", playerGameObject);
    v("dauTransform", dauTransform);
    v("myTransform", myTransform);
    v("myVelocity", myVelocity);
    v("myHealthScript", myHealthScript);
}

Vec2 FishScript::TruncateVector(Vec2 a, float maxLength) {
    float sq = a.sqrMagnitude();
    if (std::sqrt(sq) <= 1e-5f) return {};
    // The result is never longer than 1. With a maxLength of 0.4, (3, 4) has a square of 25 and
    // comes out 0.016 long, while (0.3, 0.4) has 0.25 and comes out 1 long.
    return a.normalized() * std::min(maxLength / sq, 1.0f);
}

Vec2 FishScript::Bezier2(Vec2 s, Vec2 c, Vec2 e, float t) {
    // The weights add up to 1: t = 0 gives s, t = 1 gives e, and t = 0.5 gives a quarter of s,
    // half of c and a quarter of e.
    return s * ((1 - t) * (1 - t)) + c * (2 * t * (1 - t)) + e * (t * t);
}

void FishScript::awake() {
    myTransform = gameObject();
    if (auto* body = getComponent<Rigidbody2D>()) myVelocity = body->velocity();
    myHealthScript = getComponent<HealthScript>();
    gameManager = GameManager::find(world());
    playerGameObject = world().findWithTag(MyConstan::TagPlayer);
    if (Transform* d = transform().find("dau")) dauTransform = &d->gameObject();
}

void FishScript::newTarget() {
    Random& r = world().random;
    if (inGroup) {
        GameObject* parent = gameObject()->parent();
        auto* g = parent ? parent->getComponent<GroupFishScript>() : nullptr;
        if (!g) throw NullReference("a group member needs a GroupFishScript on its parent");
        int i = r.range(-170, 169), j = r.range(-140, 124);
        // The 0.3 shifts the spread off centre: i = -170 lands 1.4 left of the group's target, i =
        // 100 lands 1.3 right of it.
        taget = g->target + Vec2{float(i) / 100.0f + 0.3f, float(j) / 100.0f + 0.3f};
    } else {
        taget = Vec2{r.range(-maxX, maxX) / 100.0f, r.range(-maxY, maxY) / 100.0f};
    }
}

void FishScript::start() {
    timeQuayDau = 0;
    // Both facings end up with the same local offsets, whatever the turned ones held before.
    centerDauXNguoc = centerDauXXuoi;
    centerXNguoc = centerXXuoi;
    // newTarget() divides by 100, so the limits must be in hundredths before it is called: 6.5
    // becomes 650 and gives targets from -6.5 to 6.5. A second start() would widen the box a
    // hundredfold.
    maxX *= 100;
    maxY *= 100;
    Vec3 p = transform().position();
    transform().setPosition({p.x, p.y, 0});
    newTarget();
    positionPrev = transform().position();
}

namespace {
void setShapeOffsetX(GameObject* obj, float x) {
    if (!obj) return;
    if (auto* c = obj->getComponent<Collider2D>()) c->offset.x = x;
}
}  // namespace

void FishScript::faceLeft() {
    // The turn is relative, so a second call would turn the fish back; update() tests quayDau
    // first.
    transform().rotate({0, 180, 0});
    quayDau = true;
    setShapeOffsetX(gameObject(), centerXNguoc);
    if (dauTransform) setShapeOffsetX(dauTransform.get(), centerDauXNguoc);
}

void FishScript::faceRight() {
    transform().rotate({0, 180, 0});
    quayDau = false;
    setShapeOffsetX(gameObject(), centerXXuoi);
    if (dauTransform) setShapeOffsetX(dauTransform.get(), centerDauXXuoi);
}

void FishScript::update() {
    if (gameManager && gameManager->endGame) return;
    float dt = world().time.deltaTime();
    Random& r = world().random;

    // Once timeStop has run out, stopMove is cleared every frame, whoever set it.
    if (timeStop > 0) timeStop -= dt;
    else stopMove = false;
    if (timeQuayDau > 0) timeQuayDau -= dt;

    Vec3 pos = transform().position();
    if (Vec2::distance(pos.xy(), taget) < 0.05f) {
        // A member keeps its target here and adds one to the group's count in every frame it
        // spends within 0.05 of it.
        if (inGroup) {
            if (GameObject* parent = gameObject()->parent())
                if (auto* g = parent->getComponent<GroupFishScript>()) g->numberFishPassTaget += 1;
        } else {
            newTarget();
            speed = float(r.range(1, 99)) / 100.0f + 0.8f;
        }
    }

    Vec2 v0 = myVelocity;
    float s = speed;
    float b = float(r.range(1, 2));
    Vec2 d = (taget - pos.xy()).normalized();
    // With speed 1.5 and b = 1 the desired length is 2.25. From a v0 of zero the steering comes
    // out about 0.08 long and the velocity 1 long, so the body moves at 1.5 after fixedUpdate()
    // multiplies by speed. A bitten fish skips the limits and gets 2.25 * 1.5 = 3.375.
    Vec2 desired = d * (s * b * s);
    if (myHealthScript && myHealthScript->die1) {
        velocity = desired;
    } else {
        Vec2 steer = TruncateVector(desired - v0, 0.4f);
        velocity = TruncateVector(v0 + steer, s * b);
    }

    // A turn to the left happens at once; a turn to the right waits for timeQuayDau, which keeps
    // right turns at least a second apart.
    if (Facing::movedLeft(pos.x, positionPrev.x) && !quayDau) {
        faceLeft();
    } else if (Facing::movedRight(pos.x, positionPrev.x) && quayDau && timeQuayDau <= 0) {
        timeQuayDau = 1;
        faceRight();
        speed = float(r.range(50, 99)) / 100.0f + 1.0f;
    }
    positionPrev = transform().position();
}

void FishScript::fixedUpdate() {
    // While stopMove is set the body is not braked; it just gets no new velocity.
    if (!stopMove)
        if (auto* body = getComponent<Rigidbody2D>()) body->setVelocity(velocity * speed);
    if (myHealthScript && myHealthScript->die1) {
        // The player may have been missing in awake() or been switched off since, so it is looked
        // up again.
        if (!playerGameObject || !playerGameObject->activeInHierarchy()) playerGameObject = world().findWithTag(MyConstan::TagPlayer);
        if (playerGameObject) taget = playerGameObject->transform().position().xy();
        // Shrinks by a tenth each physics step: five steps leave 0.59 of the size.
        transform().setLocalScale(transform().localScale() * 0.9f);
    }
}

void FishScript::onTriggerEnter(Collider2D& other) {
    if (other.gameObject() && other.gameObject()->compareTag("Sua")) stopMove = true;
}

void FishScript::onTriggerExit(Collider2D& other) {
    if (other.gameObject() && other.gameObject()->compareTag("Sua")) stopMove = false;
}

void FishScript::slow() {
    auto* r = getComponent<SpriteRenderer>();
    Sprite* sprite = r ? r->spriteAsset() : nullptr;
    float w = sprite ? sprite->nativeSize().x : 0;
    float x = transform().localScale().x;
    float d = Vec3::distance(transform().position(), Vec3{taget.x, taget.y, 0});
    // The nearest band is tested first and takes off the least. With a drawn width of 1.5 the
    // bands end at 3, 4.5 and 6. Without a sprite the width is 0, no band matches and the speed
    // stays.
    if (d < x * w * 2) speed -= 0.003f;
    else if (d < x * w * 3) speed -= 0.006f;
    else if (d < x * w * 4) speed -= 0.01f;
}

GR_REGISTER_COMPONENT(FishScript);
GR_METHOD(FishScript, slow);

}  // namespace gr
