/*
 * Turns pointer positions into world points and flips the fish to face its motion. The caller owns
 * the turned flag and the previous x, so Facing keeps no state between calls.
 */
#include "core/PlayerControl.hpp"

#include "core/MyConstan.hpp"
#include "platform/render/Camera.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/World.hpp"

namespace gr {

int storedControlType() { return World::get().store.getInt(MyConstan::Key_TypeController); }

Vec3 screenToWorld(Vec2 screen) {
    Camera* cam = Camera::main();
    // Without a main camera the pixel coordinates pass through as world units.
    if (!cam) return {screen.x, screen.y, 0};
    Vec3 w = cam->screenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y, 0};
}

namespace {
void offsetX(GameObject* obj, float x) {
    if (!obj) return;
    if (auto* c = obj->getComponent<Collider2D>()) c->offset.x = x;
}
}  // namespace

void Facing::apply(GameObject* fish, GameObject* head, bool& turned, float prevX, float bodyRight, float bodyLeft,
                   float headRight, float headLeft) {
    float x = fish->transform().position().x;
    if (movedLeft(x, prevX) && !turned) {
        // A second half turn undoes the first, so turned must match the real rotation. With prevX
        // 2.0, an x of 1.99 turns the fish and 1.9995 does not.
        fish->transform().rotate({0, 180, 0});
        turned = true;
        offsetX(fish, bodyLeft);
        offsetX(head, headLeft);
    } else if (movedRight(x, prevX) && turned) {
        fish->transform().rotate({0, 180, 0});
        turned = false;
        offsetX(fish, bodyRight);
        offsetX(head, headRight);
    }
}

}  // namespace gr
