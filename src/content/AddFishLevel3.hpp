#pragma once
// The spawner of levels 5–6.
#include "content/FishSlotsSpawner.hpp"

namespace gr {

class AddFishLevel3 : public SpeedRowSpawner {
    GR_COMPONENT(AddFishLevel3)
};

}  // namespace gr
