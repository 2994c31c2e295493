/*
 * Turns a new press into a world point through the main camera and asks physics what lies there.
 * The press and UI tests come first, so other frames cost no physics query.
 */
#include "tank/TankTap.hpp"

#include "platform/World.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/EventSystem.hpp"

namespace gr {

Collider2D* tankTapHit(World& w) {
    Input& in = w.input;
    if (!in.pointerDown()) return nullptr;
    if (EventSystem::of(w).isPointerOverUI()) return nullptr;
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    Vec2 s = in.pointerPosition();
    Vec3 at = cam->screenToWorldPoint({s.x, s.y, 0});
    return w.physics().overlapPoint(at.xy());
}

}  // namespace gr
