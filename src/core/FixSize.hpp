#pragma once
// Stretches "BachGround" to the screen's ratio against the art's 427:240.
#include "platform/GameObject.hpp"

namespace gr {

class FixSize : public Component {
    GR_COMPONENT(FixSize)
public:
    float sizeDefault = 1.0f;
    float screenRatio = 1.0f;
    float targetRatio = 1.7791667f;

    FixSize();
    void fields(FieldVisitor& v) override;
    void start() override;
};

}  // namespace gr
