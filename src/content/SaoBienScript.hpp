#pragma once
// A starfish: rises through the level and is worth points to the player's mouth.
#include "platform/GameObject.hpp"

namespace gr {

class SaoBienScript : public Component {
    GR_COMPONENT(SaoBienScript)
public:
    float speed = 1;
    int score = 50;
    Ref<GameObject> scoreFishPrefab;

    void fields(FieldVisitor& v) override;
    void awake() override;
    void update() override;
    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace gr
