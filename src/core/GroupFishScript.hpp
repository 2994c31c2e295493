#pragma once
// A school of fish on a common parent: one shared target, a new one once the
// members have arrived, and a bonus for the player when the last member is eaten.
#include "platform/GameObject.hpp"

namespace gr {

class GroupFishScript : public Component {
    GR_COMPONENT(GroupFishScript)
public:
    int numberFishPassTaget = 0;
    int numberFish = 0;
    Vec2 target;
    int timeLife = 25;
    float time = 0;
    int scoreGr = 0;
    Ref<GameObject> scoreFishPrefab;
    int intelligence = 0;

    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;

private:
    void newTarget();
    void payBonus();
};

}  // namespace gr
