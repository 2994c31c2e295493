#pragma once
// The spawner of levels 1–2.
#include "content/FishSlotsSpawner.hpp"

namespace gr {

class AddFishLevel1 : public IntegerRowSpawner {
    GR_COMPONENT(AddFishLevel1)
};

}  // namespace gr
