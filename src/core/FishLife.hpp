#pragma once
// Swims toward a target, turning about the vertical axis only.
#include "platform/GameObject.hpp"

namespace gr {

class FishLife : public Component {
    GR_COMPONENT(FishLife)
public:
    Ref<GameObject> target;
    Ref<GameObject> enemyTransform;
    float speed = 3;
    float rotationSpeed = 3;

    void fields(FieldVisitor& v) override;
    void awake() override { enemyTransform = gameObject(); }
    void update() override;
};

}  // namespace gr
