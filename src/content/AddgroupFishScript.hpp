#pragma once
// The group spawner of levels 15–18, on "AddGroupFish": two kinds of group
// ("GroupFish1", "GroupFish2"), each kept at its cap, one per kind every 0.1 s.
#include "platform/GameObject.hpp"

namespace gr {

class AddgroupFishScript : public Component {
    GR_COMPONENT(AddgroupFishScript)
public:
    Ref<GameObject> groupFishPrefab1, groupFishPrefab2;
    int numberGroupFish1 = 0, numberGroupFish2 = 0;
    int numberGroupFish1curnet = 0, numberGroupFish2curnet = 0;

    void fields(FieldVisitor& v) override;
    void start() override;
    Routine BeginCheckEndGame();
    Routine Wait();
    void Check();
    GameObject* addGroupFish1(int x);
    GameObject* addGroupFish2(int x);

private:
    GameObject* add(GameObject* templ, int x);
};

}  // namespace gr
