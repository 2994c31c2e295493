/*
 * Reads the first touch each frame and, under touch control, hangs the fish on a marker object
 * that follows the finger. The fish is attached when the finger first moves and let go when the
 * touch ends or is cancelled. Facing is updated each frame whether or not there is a touch, so the
 * fish also turns under the other control types.
 */
#include "core/FishPlayerScript.hpp"

#include "core/GameManager.hpp"
#include "core/MyConstan.hpp"
#include "core/PlayerControl.hpp"
#include "core/SpriteOf.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/World.hpp"

namespace gr {

void FishPlayerScript::fields(FieldVisitor& v) {
    declareShared(v);
    v("touchPositionPrev", touchPositionPrev);
    v("smoothing", smoothing);
    v("origin", origin);
    v("direction", direction);
    v("smoothDirection", smoothDirection);
    v("oldPosition", oldPosition);
}

void FishPlayerScript::awake() {
    findParts();
    // The fish becomes a child of the marker during a drag, so a marker scale of one adds no
    // scaling to it.
    if (touchPointTransform) touchPointTransform->transform().setLocalScale({1, 1, 1});
}

void FishPlayerScript::start() {
    startShared();
    direction = {};
    // The fish gets a second box collider with the first one's size; without a box nothing is
    // added.
    if (auto* box = getComponent<BoxCollider2D>()) {
        Vec2 size = box->size;
        gameObject()->addComponent<BoxCollider2D>()->size = size;
    }
}

void FishPlayerScript::update() {
    World& w = world();
    countBoost();

    const bool touchControl = storedControlType() == MyConstan::Value_TypeController_Touch;
    if (w.input.touchCount() > 0) {
        Touch t = w.input.touch(0);
        Vec3 W = screenToWorld(t.position);
        Vec3 fish = transform().position();
        switch (t.phase) {
        case TouchPhase::Began:
            origin = t.position;
            oldPosition = fish;
            if (touchControl && joyStick) joyStick->setActive(false);
            break;
        case TouchPhase::Moved:
            deriction = (W.xy() - fish.xy()).normalized();
            direction = (t.position - origin).normalized();
            smoothDirection = direction;
            origin = t.position;
            if (touchControl && touchPointTransform) {
                // The marker jumps to the finger before the fish is attached. In the other order
                // the fish would be dragged along by the jump from the marker's old place.
                touchPointTransform->transform().setPosition(W);
                if (gameObject()->parent() != touchPointTransform.get())
                    gameObject()->setParent(touchPointTransform.get(), true);
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // Done under every control type, so a change of type in mid-drag cannot leave the fish
            // attached. Each pass detaches child 0, which shortens the list until the loop ends.
            if (touchPointTransform) {
                Transform& m = touchPointTransform->transform();
                while (m.childCount() > 0) m.child(0)->setParent(nullptr, true);
            }
            smoothDirection = {};
            break;
        case TouchPhase::Stationary: smoothDirection = {}; break;
        }
    }

    faceAndTrack();
}

void FishPlayerScript::MoveTouchOutScene() {
    // The marker takes its children with it, so the fish must have been let go before this call.
    if (touchPointTransform) touchPointTransform->transform().setPosition({1000, 1000, 0});
}

void FishPlayerScript::ChangeSize() {
    float a1 = spriteArea(world().find("FishUpLevel1")), a2 = spriteArea(world().find("FishUpLevel2"));
    auto* own = getComponent<SpriteRenderer>();
    Vec3 size = own ? own->bounds().size : Vec3{};
    float a = size.x * size.y;
    float x = transform().localScale().x;
    // With a1 = 2, a2 = 4, an own area of 3 and a scale of 1, the result is 1 * (3 * 1) / 9 =
    // 0.333.
    float d = a != 0 ? x * ((a1 + (a2 - a1) * 0.5f) * x) / (a * a) : 0;
    Log::info(logLine(" w h : ", size.x, " ", size.y));
    Log::info(logLine("size new : ", d));
    transform().setLocalScale({d, d, 0});
}

GR_REGISTER_COMPONENT(FishPlayerScript);
GR_METHOD(FishPlayerScript, MoveTouchOutScene);
GR_METHOD(FishPlayerScript, ChangeSize);

}  // namespace gr
