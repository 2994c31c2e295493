/*
 * Switches off liquid drops on contact, skipping disabled ones so that repeated contacts count
 * once.
 */
#include "minigame/DeleteParticles.hpp"

#include "platform/Registry.hpp"

namespace gr {

void DeleteParticles::onParticleContact(LiquidDrop drop, Collider2D&) {
    if (!drop.enabled()) return;
    drop.setEnabled(false);
    ++drained_;
}

GR_REGISTER_COMPONENT(DeleteParticles);

}  // namespace gr
