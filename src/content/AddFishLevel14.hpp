#pragma once
// The spawner of levels 27–30 and 35–40, the dark levels' material on every clone.
#include "content/FishSlotsSpawner.hpp"

namespace gr {

class AddFishLevel14 : public WideSpawner {
    GR_COMPONENT(AddFishLevel14)
public:
    MaterialRef lightMaterial;
    float slotScale(int slot) const override;

protected:
    void memberFields(FieldVisitor& v) override;
    void adjust(int slot, GameObject* clone) override;
};

}  // namespace gr
