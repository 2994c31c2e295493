#include "core/FishPlayerNew.hpp"

#include "core/FishPlayerScript.hpp"
#include "core/GameManager.hpp"
#include "core/MyConstan.hpp"
#include "core/PlayerControl.hpp"
#include "platform/Collider2D.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void FishPlayerNew::fields(FieldVisitor& v) {
    v("positionPrev", positionPrev);
    v("positionNext", positionNext);
    v("quayDau", quayDau);
    v("taget", taget);
    v("velocity", velocity);
    v("deriction", deriction);
    v("origin", origin);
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

void FishPlayerNew::awake() {
    if (GameObject* s = world().find("Scripts")) gameManager = s->getComponent<GameManager>();
    if (Transform* d = transform().find("dau")) dauGameObject = &d->gameObject();
    if (GameObject* marker = world().find("touchPoint")) touchPointTransform = marker;
}

void FishPlayerNew::start() {
    centerDauXNguoc = centerDauXXuoi;
    centerXNguoc = centerXXuoi;
    Vec3 p = transform().position();
    transform().setPosition({p.x, p.y, -1});
    positionPrev = transform().position();
    speed *= 1.6f;
    origin = transform().position().xy();
}

void FishPlayerNew::update() {
    World& w = world();
    if (timeUpSpeed > 0) {
        timeUpSpeed -= w.time.fixedDeltaTime;
    } else if (isUpSpeed) {
        isUpSpeed = false;
        speed /= 1.5f;
    }
    const bool touchControl = storedControlType() == MyConstan::Value_TypeController_Touch;
    if (w.input.touchCount() > 0) {
        Touch t = w.input.touch(0);
        Vec2 W = screenToWorld(t.position).xy();
        if (t.phase == TouchPhase::Began && touchControl && joyStick) joyStick->setActive(false);
        if (t.phase == TouchPhase::Moved) {
            Vec2 d = W - origin;
            deriction = (std::fabs(d.x) > 0.015f || std::fabs(d.y) > 0.015f) ? d.normalized() * 2.0f : Vec2{};
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            deriction = {};
        }
        origin = W;
    }
    Facing::apply(gameObject(), dauGameObject.get(), quayDau, positionPrev.x, centerXXuoi, centerXNguoc,
                  centerDauXXuoi, centerDauXNguoc);
    positionPrev = transform().position();
    if (Vec2::distance(positionPrev.xy(), touchPosition) < 0.1f) stopMoveTouch = true;
    if (touchControl && !(gameManager && gameManager->endGame)) {
        Vec2 m = deriction * (w.time.deltaTime() * speed);
        auto* f = getComponent<FishPlayerScript>();
        if (f && f->quayDau) m.x = -m.x;
        transform().translate({m.x, m.y, 0});
    }
}

void FishPlayerNew::onTriggerEnter(Collider2D& other) {
    if (other.gameObject() && other.gameObject()->compareTag("Sua")) stopMove = true;
}

void FishPlayerNew::onTriggerExit(Collider2D& other) {
    if (other.gameObject() && other.gameObject()->compareTag("Sua")) stopMove = false;
}

GR_REGISTER_COMPONENT(FishPlayerNew);

}  // namespace gr
