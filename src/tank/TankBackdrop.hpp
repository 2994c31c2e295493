#pragma once
// Scales the tank's picture uniformly so that it covers the camera's view on any
// screen shape (4:3 to 21:9 and beyond): the art is cropped, never stretched.
#include "platform/GameObject.hpp"

namespace gr {

class TankBackdrop : public Component {
    GR_COMPONENT(TankBackdrop)
public:
    void start() override { Fit(); }
    void Fit();
};

}  // namespace gr
