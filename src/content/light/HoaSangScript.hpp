#pragma once
// A glow flower, placed in a dark level: touched by the player's fish it widens
// the cone by 15° (with no upper limit) and goes.
#include "content/light/LightCreature.hpp"

namespace gr {

class HoaSangScript : public LightCreature {
    GR_COMPONENT(HoaSangScript)
protected:
    void touched() override;
};

}  // namespace gr
