#include "tank/ClickFishTank.hpp"

#include "core/EventID.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/physics/Collider2D.hpp"
#include "tank/FishInTank.hpp"
#include "tank/TankTap.hpp"

namespace gr {

void ClickFishTank::update() {
    Collider2D* hit = tankTapHit(world());
    if (!hit || !hit->gameObject()) return;
    // The head shape "dau" is a child of the fish: a tap on it is a tap on the fish.
    auto* fish = hit->gameObject()->getComponentInParent<FishInTank>();
    if (fish) world().events.post(EventID::OnClickFishTank, fish);
}

GR_REGISTER_COMPONENT(ClickFishTank);

}  // namespace gr
