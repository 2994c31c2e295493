/*
 * Listens for OnDropWater from start on and then activates each target that is set; nothing here
 * switches them off again.
 */
#include "minigame/ActivateOnDropWater.hpp"

#include "core/EventID.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void ActivateOnDropWater::start() {
    world().events.registerListener(EventID::OnDropWater, this, [this](const std::any&) {
        for (auto& t : targets)
            if (t) t->setActive(true);
    });
}

GR_REGISTER_COMPONENT(ActivateOnDropWater);

}  // namespace gr
