#include "tank/ClickFishTank.hpp"

#include "core/EventID.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/EventSystem.hpp"
#include "tank/FishInTank.hpp"

namespace gr {

void ClickFishTank::update() {
    Input& in = world().input;
    if (!in.pointerDown()) return;
    if (EventSystem::of(world()).isPointerOverUI()) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    Vec2 s = in.pointerPosition();
    Vec3 w = cam->screenToWorldPoint({s.x, s.y, 0});
    Collider2D* hit = world().physics().overlapPoint(w.xy());
    if (!hit || !hit->gameObject()) return;
    // The head shape "dau" is a child of the fish: a tap on it is a tap on the fish.
    auto* fish = hit->gameObject()->getComponentInParent<FishInTank>();
    if (fish) world().events.post(EventID::OnClickFishTank, fish);
}

GR_REGISTER_COMPONENT(ClickFishTank);

}  // namespace gr
