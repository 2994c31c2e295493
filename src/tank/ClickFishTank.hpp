#pragma once
// Taps on the tank's fish: a press on a fish posts OnClickFishTank with its
// FishInTank; the sell popup decides what follows.
#include "platform/GameObject.hpp"

namespace gr {

class ClickFishTank : public Component {
    GR_COMPONENT(ClickFishTank)
public:
    void update() override;
};

}  // namespace gr
