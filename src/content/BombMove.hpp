#pragma once
// Sinks the bomb until it rests at minY.
#include "platform/GameObject.hpp"

namespace gr {

class BombMove : public Component {
    GR_COMPONENT(BombMove)
public:
    float minY = -4;
    float speed = 1;

    void fields(FieldVisitor& v) override {
        v("minY", minY);
        v("speed", speed);
    }
    void awake() override;
    void update() override;
};

}  // namespace gr
