#pragma once
// The spawner of levels 3–4.
#include "content/FishSlotsSpawner.hpp"

namespace gr {

class AddFishLevel2 : public IntegerRowSpawner {
    GR_COMPONENT(AddFishLevel2)
};

}  // namespace gr
