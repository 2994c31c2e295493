/*
 * Gives the player's controllers common steps for setup, boost timing, turning and trigger stops.
 * A derived class calls the protected helpers itself; startShared() has to run before
 * faceAndTrack(), because it sets the first positionPrev that the motion is measured from.
 */
#include "core/PlayerFishBase.hpp"

#include "core/GameManager.hpp"
#include "core/PlayerControl.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/World.hpp"

namespace gr {

void PlayerFishBase::declareShared(FieldVisitor& v) {
    v("positionPrev", positionPrev);
    v("positionNext", positionNext);
    v("quayDau", quayDau);
    v("taget", taget);
    v("velocity", velocity);
    v("deriction", deriction);
    v("speed", speed);
    v("centerDauXXuoi", centerDauXXuoi);
    v("centerDauXNguoc", centerDauXNguoc);
    v("centerXXuoi", centerXXuoi);
    v("centerXNguoc", centerXNguoc);
    v("maxScore", maxScore);
    v("stopMove", stopMove);
    v("stopMoveTouch", stopMoveTouch);
    v("joyStick", joyStick);
    v("timeUpSpeed", timeUpSpeed);
    v("isUpSpeed", isUpSpeed);
    v("touchPosition", touchPosition);
    v("gameManager", gameManager);
    v("touchPointTransform", touchPointTransform);
    v("dauGameObject", dauGameObject);
}

void PlayerFishBase::findParts() {
    // A lookup that finds nothing leaves its field as it was, so a reference set beforehand
    // survives.
    if (GameObject* s = world().find("Scripts")) gameManager = s->getComponent<GameManager>();
    if (Transform* d = transform().find("dau")) dauGameObject = &d->gameObject();
    if (GameObject* marker = world().find("touchPoint")) touchPointTransform = marker;
}

void PlayerFishBase::startShared() {
    // Both facings start from the same offset, replacing whatever the left-facing fields held.
    centerDauXNguoc = centerDauXXuoi;
    centerXNguoc = centerXXuoi;
    Vec3 p = transform().position();
    transform().setPosition({p.x, p.y, -1});
    positionPrev = transform().position();
    // This multiplies in place, so it must run once: 5 becomes 8, and a second call would give
    // 12.8.
    speed *= 1.6f;
}

void PlayerFishBase::countBoost() {
    if (timeUpSpeed > 0) {
        timeUpSpeed -= world().time.fixedDeltaTime;  // per frame, by the step length, whatever the frame rate
    } else if (isUpSpeed) {
        isUpSpeed = false;
        // Takes back a factor of 1.5, which whoever sets isUpSpeed must have applied: 12 returns
        // to 8. Clearing the flag stops later calls from dividing again.
        speed /= 1.5f;
    }
}

void PlayerFishBase::faceAndTrack() {
    // Has to come before track(), which overwrites positionPrev; the other way round the step
    // would be zero and the fish would not turn.
    Facing::apply(gameObject(), dauGameObject.get(), quayDau, positionPrev.x, centerXXuoi, centerXNguoc,
                  centerDauXXuoi, centerDauXNguoc);
    track();
}

void PlayerFishBase::track() {
    positionPrev = transform().position();
    if (Vec2::distance(positionPrev.xy(), touchPosition) < 0.1f) stopMoveTouch = true;
}

void PlayerFishBase::onTriggerEnter(Collider2D& other) {
    if (other.gameObject() && other.gameObject()->compareTag("Sua")) stopMove = true;
}

void PlayerFishBase::onTriggerExit(Collider2D& other) {
    if (other.gameObject() && other.gameObject()->compareTag("Sua")) stopMove = false;
}

}  // namespace gr
