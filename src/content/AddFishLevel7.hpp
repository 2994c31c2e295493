#pragma once
// The spawner of levels 13–14.
#include "content/FishSlotsSpawner.hpp"

namespace gr {

class AddFishLevel7 : public BoxSpawner {
    GR_COMPONENT(AddFishLevel7)
};

}  // namespace gr
