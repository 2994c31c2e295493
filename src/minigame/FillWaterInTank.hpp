#pragma once
// Scene data of a tank to fill: how many particles it takes. No behaviour.
#include "platform/GameObject.hpp"

namespace gr {

class FillWaterInTank : public Component {
    GR_COMPONENT(FillWaterInTank)
public:
    int numberMax = 60;
    void fields(FieldVisitor& v) override { v("numberMax", numberMax); }
};

}  // namespace gr
