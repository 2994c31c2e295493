#pragma once
// The short hint beside the player's fish of which fish it may eat now.
#include <vector>

#include "platform/GameObject.hpp"

namespace gr {

class PopUpFishAbleEat : public Component {
    GR_COMPONENT(PopUpFishAbleEat)
public:
    float timeDelay = 3;
    int levelFish = 0;
    std::vector<Ref<GameObject>> grfish;

    void fields(FieldVisitor& v) override;
    void start() override { timeDelay = 3; }
    void AddToPlayer();
    void show();
    void hide();
    Routine WaitTimeLifeDelay(float t);
    Routine WaitTimeLifeDelay1(float t);
};

}  // namespace gr
