#pragma once
// A drain: every liquid particle that touches it is switched off.
#include "platform/GameObject.hpp"
#include "platform/liquid/LiquidContact.hpp"

namespace gr {

class DeleteParticles : public Component, public LiquidContactReceiver {
    GR_COMPONENT(DeleteParticles)
public:
    void onParticleContact(LiquidDrop drop, Collider2D& own) override;
    int drained() const { return drained_; }

private:
    int drained_ = 0;
};

}  // namespace gr
