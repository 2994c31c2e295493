#pragma once
// The spawner of levels 31–34: each slot at its own speed, the dark levels' material.
#include "content/FishSlotsSpawner.hpp"

namespace gr {

class AddFishLevel16 : public WideSpawner {
    GR_COMPONENT(AddFishLevel16)
public:
    MaterialRef lightMaterial;
    std::array<float, 5> speed{1, 1, 1, 1, 1};  // speed1 … speed5
    float slotScale(int slot) const override;

protected:
    void memberFields(FieldVisitor& v) override;
    void adjust(int slot, GameObject* clone) override;
};

}  // namespace gr
