#pragma once
// A drain: every liquid particle that enters it is switched off.
#include "platform/GameObject.hpp"

namespace gr {

class DeleteParticles : public Component {
    GR_COMPONENT(DeleteParticles)
public:
    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace gr
