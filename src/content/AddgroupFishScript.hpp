#pragma once
// The group spawner of levels 15–18, on "AddGroupFish": each of the two group
// kinds kept at its cap, at most one group per kind every 0.1 s.
#include "content/GroupSlots.hpp"
#include "platform/GameObject.hpp"

namespace gr {

class AddgroupFishScript : public Component {
    GR_COMPONENT(AddgroupFishScript)
public:
    GroupSlots groups;

    void fields(FieldVisitor& v) override;
    void start() override;
    Routine BeginCheckEndGame();
    Routine Wait();
    void Check();
    GameObject* addGroupFish1(int x);
    GameObject* addGroupFish2(int x);
};

}  // namespace gr
