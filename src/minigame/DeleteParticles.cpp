#include "minigame/DeleteParticles.hpp"

#include "minigame/LiquidCalls.hpp"
#include "platform/Registry.hpp"
#include "platform/physics/Collider2D.hpp"

namespace gr {

void DeleteParticles::onTriggerEnter(Collider2D& other) { liquid::switchOff(other.gameObject()); }

GR_REGISTER_COMPONENT(DeleteParticles);

}  // namespace gr
