#pragma once
// The spawner of levels 31–34: 5 fish slots, fish start at x = ±maxX.
#include "content/FishSlotsSpawner.hpp"

namespace gr {

class AddFishLevel16 : public FishSlotsSpawner {
    GR_COMPONENT(AddFishLevel16)
public:
    float maxX = 12.0f, maxY = 8.0f;
    MaterialRef lightMaterial;
    std::array<float, 5> speed{1, 1, 1, 1, 1};  // speed1 … speed5
    float myScale = 1.0f;

    int slotCount() const override { return 5; }

protected:
    float spawnX() const override { return maxX; }
    float drawY() override { return world().random.range(-maxY, maxY); }
    void memberFields(FieldVisitor& v) override;
    void adjust(int slot, GameObject* clone) override;
};

}  // namespace gr
