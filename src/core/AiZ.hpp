#pragma once
// A simple follower that turns to the player and closes in.
#include "platform/GameObject.hpp"

namespace gr {

class AiZ : public Component {
    GR_COMPONENT(AiZ)
public:
    Ref<GameObject> target;
    float speed = 3;

    void fields(FieldVisitor& v) override {
        v("target", target);
        v("speed", speed);
    }
    void update() override;
};

}  // namespace gr
