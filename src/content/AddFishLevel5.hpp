#pragma once
// The spawner of levels 9–10: 4 fish slots, fish start at x = ±maxX.
#include "content/FishSlotsSpawner.hpp"

namespace gr {

class AddFishLevel5 : public IntegerRowSpawner {
    GR_COMPONENT(AddFishLevel5)
public:
    int maxX = 15;  // fixed

    int slotCount() const override { return 4; }
    GameObject* addFish1(float x) { return addFish(1, x); }
    GameObject* addFish2(float x) { return addFish(2, x); }
    GameObject* addFish3(float x) { return addFish(3, x); }
    GameObject* addFish4(float x) { return addFish(4, x); }

protected:
    float spawnX() const override { return float(maxX); }
    void adjust(int slot, GameObject* clone) override;
};

}  // namespace gr
