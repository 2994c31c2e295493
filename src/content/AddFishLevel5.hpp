#pragma once
// The spawner of levels 9–10.
#include "content/FishSlotsSpawner.hpp"

namespace gr {

class AddFishLevel5 : public SpeedRowSpawner {
    GR_COMPONENT(AddFishLevel5)
};

}  // namespace gr
