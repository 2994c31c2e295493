#pragma once
// The spawner of levels 13–14: 4 fish slots, fish start at x = ±maxX.
#include "content/FishSlotsSpawner.hpp"

namespace gr {

class AddFishLevel7 : public FishSlotsSpawner {
    GR_COMPONENT(AddFishLevel7)
public:
    float maxX = 17.0f, maxY = 8.0f;  // fixed

    int slotCount() const override { return 4; }
    GameObject* addFish1(float x) { return addFish(1, x); }
    GameObject* addFish2(float x) { return addFish(2, x); }
    GameObject* addFish3(float x) { return addFish(3, x); }
    GameObject* addFish4(float x) { return addFish(4, x); }

protected:
    float spawnX() const override { return maxX; }
    float drawY() override { return world().random.range(-maxY, maxY); }
    void adjust(int slot, GameObject* clone) override;
};

}  // namespace gr
