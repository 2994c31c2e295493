#pragma once
// The spawner of levels 19–26: its box is fixed at 17 × 8.
#include "content/FishSlotsSpawner.hpp"

namespace gr {

class AddFishLevel10 : public WideSpawner {
    GR_COMPONENT(AddFishLevel10)
public:
    AddFishLevel10() {
        maxX = 17.0f;
        maxY = 8.0f;
    }
    float slotScale(int slot) const override;

protected:
    void memberFields(FieldVisitor& v) override;
    void adjust(int slot, GameObject* clone) override;
};

}  // namespace gr
