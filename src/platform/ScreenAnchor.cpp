/*
 * Moves the object when it starts, and again in lateUpdate once the screen size differs from the
 * one last placed for.
 */
#include "platform/ScreenAnchor.hpp"

#include "platform/render/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void ScreenAnchor::place() {
    Camera* cam = Camera::main();
    // placedFor_ stays unchanged, so lateUpdate tries again while the sizes differ.
    if (!cam) return;
    Vec2 screen = world().input.screenSize();
    Vec3 at = cam->screenToWorldPoint({viewport.x * screen.x, viewport.y * screen.y, 0});
    float k = 1;
    if (referenceHalfHeight > 0) {
        // Captured once, so that placing again scales the original size instead of compounding
        // earlier factors.
        if (!haveBase_) {
            baseScale_ = transform().localScale();
            haveBase_ = true;
        }
        k = cam->orthographicSize / referenceHalfHeight;
        transform().setLocalScale(baseScale_ * k);
    }
    float z = transform().position().z;
    transform().setPosition({at.x + offset.x * k, at.y + offset.y * k, z});
    placedFor_ = screen;
}

void ScreenAnchor::lateUpdate() {
    if (!(world().input.screenSize() == placedFor_)) place();  // the window was resized
}

GR_REGISTER_COMPONENT(ScreenAnchor);

}  // namespace gr
