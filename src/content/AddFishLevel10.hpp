#pragma once
// The spawner of levels 19–26: 5 fish slots, fish start at x = ±maxX.
#include "content/FishSlotsSpawner.hpp"

namespace gr {

class AddFishLevel10 : public FishSlotsSpawner {
    GR_COMPONENT(AddFishLevel10)
public:
    float maxX = 17.0f, maxY = 8.0f;  // fixed
    float myScale = 1.0f;

    int slotCount() const override { return 5; }

protected:
    float spawnX() const override { return maxX; }
    float drawY() override { return world().random.range(-maxY, maxY); }
    void memberFields(FieldVisitor& v) override;
    void adjust(int slot, GameObject* clone) override;
};

}  // namespace gr
