#pragma once
// The spawner of levels 7–8: two fish slots and the two group kinds.
#include "content/FishSlotsSpawner.hpp"
#include "content/GroupSlots.hpp"

namespace gr {

class AddFishLevel4 : public IntegerRowSpawner {
    GR_COMPONENT(AddFishLevel4)
public:
    GroupSlots groups;
    int maxX = 15;  // fixed

    int slotCount() const override { return 2; }
    void fields(FieldVisitor& v) override;
    void Check() override;
    GameObject* addGroupFish1(float x) { return GroupSlots::add(*this, groups.groupFishPrefab1.get(), x, drawY()); }
    GameObject* addGroupFish2(float x) { return GroupSlots::add(*this, groups.groupFishPrefab2.get(), x, drawY()); }

protected:
    float spawnX() const override { return float(maxX); }
};

}  // namespace gr
