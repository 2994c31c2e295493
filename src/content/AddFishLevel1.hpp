#pragma once
// The spawner of levels 1–2: 4 fish slots, fish start at x = ±15.
#include "content/FishSlotsSpawner.hpp"

namespace gr {

class AddFishLevel1 : public IntegerRowSpawner {
    GR_COMPONENT(AddFishLevel1)
public:
    int slotCount() const override { return 4; }
    GameObject* addFish1(float x) { return addFish(1, x); }
    GameObject* addFish2(float x) { return addFish(2, x); }
    GameObject* addFish3(float x) { return addFish(3, x); }
    GameObject* addFish4(float x) { return addFish(4, x); }

protected:
    float spawnX() const override { return 15; }
};

}  // namespace gr
