#pragma once
// Stretches its object to the screen's width (the frame around the play area).
#include "platform/GameObject.hpp"

namespace gr {

class BoundCamera : public Component {
    GR_COMPONENT(BoundCamera)
public:
    void start() override { SetSize(); }
    void SetSize();
};

}  // namespace gr
