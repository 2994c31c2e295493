/*
 * Steers the fish by the way the finger moves, not by where it is. The first touch's world
 * position is compared with that of the frame before, and the resulting direction drives the fish
 * until the finger stops or lifts. Facing is left to FishPlayerScript when the object has one.
 */
#include "core/FishPlayerNew.hpp"

#include "core/FishPlayerScript.hpp"
#include "core/GameManager.hpp"
#include "core/MyConstan.hpp"
#include "core/PlayerControl.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void FishPlayerNew::fields(FieldVisitor& v) {
    declareShared(v);
    v("origin", origin);
}

void FishPlayerNew::start() {
    startShared();
    origin = transform().position().xy();
}

void FishPlayerNew::update() {
    World& w = world();
    countBoost();
    const bool touchControl = storedControlType() == MyConstan::Value_TypeController_Touch;
    if (w.input.touchCount() > 0) {
        Touch t = w.input.touch(0);
        Vec2 W = screenToWorld(t.position).xy();
        if (t.phase == TouchPhase::Began && touchControl && joyStick) joyStick->setActive(false);
        if (t.phase == TouchPhase::Moved) {
            Vec2 d = W - origin;
            // Per-axis shifts up to 0.015 count as no motion. Others give a vector of length 2:
            // (0.03, 0.04) becomes (1.2, 1.6), so the fish swims at twice speed.
            deriction = (std::fabs(d.x) > 0.015f || std::fabs(d.y) > 0.015f) ? d.normalized() * 2.0f : Vec2{};
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            deriction = {};
        }
        origin = W;
    }
    // The fish's FishPlayerScript already turns it to face its motion; a second
    // turn here would undo that one and send the fish back the way it came.
    auto* f = getComponent<FishPlayerScript>();
    if (f) track();
    else faceAndTrack();
    if (touchControl && !(gameManager && gameManager->endGame)) {
        Vec2 m = deriction * (w.time.deltaTime() * speed);
        // The move is in the fish's own axes, and a turned fish's x points left.
        if (f && f->quayDau) m.x = -m.x;
        transform().translate({m.x, m.y, 0});
    }
}

GR_REGISTER_COMPONENT(FishPlayerNew);

}  // namespace gr
