#pragma once
// The spawner of levels 7–8: two fish slots and two group slots. The group
// templates are named "GroupFish1" and "GroupFish2", so their copies are
// "GroupFish1(Clone)" and "GroupFish2(Clone)", which the groups report by.
#include "content/FishSlotsSpawner.hpp"

namespace gr {

class AddFishLevel4 : public IntegerRowSpawner {
    GR_COMPONENT(AddFishLevel4)
public:
    Ref<GameObject> groupFishPrefab1, groupFishPrefab2;
    int numberGroupFish1 = 0, numberGroupFish2 = 0;
    int numberGroupFish1curnet = 0, numberGroupFish2curnet = 0;
    int maxX = 15;  // fixed

    int slotCount() const override { return 2; }
    void fields(FieldVisitor& v) override;
    void Check() override;
    GameObject* addGroupFish1(float x) { return addGroup(groupFishPrefab1.get(), x); }
    GameObject* addGroupFish2(float x) { return addGroup(groupFishPrefab2.get(), x); }

protected:
    float spawnX() const override { return float(maxX); }

private:
    GameObject* addGroup(GameObject* templ, float x);
};

}  // namespace gr
