#pragma once
// A hunter: at a fixed interval it sets its fish's target to the player.
#include "platform/GameObject.hpp"

namespace gr {

class GameManager;

class FishScript_1 : public Component {
    GR_COMPONENT(FishScript_1)
public:
    float timeFllow = 2;
    float time = 0;
    Ref<GameObject> target;
    Ref<GameManager> gameManager;

    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;
};

}  // namespace gr
