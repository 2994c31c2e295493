#pragma once
// Tilt steering: the normalised acceleration moves the fish (control type 2).
#include "platform/GameObject.hpp"

namespace gr {

class FishPlayerAcelometer : public Component {
    GR_COMPONENT(FishPlayerAcelometer)
public:
    float speed = 10;
    float speedAc = 10;
    int count = 0;
    Vec3 zeroAc, curAc;
    float sensH = 10, sensV = 10, smooth = 0.5f, GetAxisH = 0, GetAxisV = 0;

    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;
    void ResetAxes();
};

}  // namespace gr
