#pragma once
// A lantern fish: touched by the player's fish it resets the cone to 100°,
// frees its place at the lantern spawner and goes.
#include "content/light/LightCreature.hpp"

namespace gr {

class BongDenScript : public LightCreature {
    GR_COMPONENT(BongDenScript)
public:
    void update() override;

protected:
    void touched() override;
};

}  // namespace gr
