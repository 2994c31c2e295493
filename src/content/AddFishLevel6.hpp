#pragma once
// The spawner of levels 11–12.
#include "content/FishSlotsSpawner.hpp"

namespace gr {

class AddFishLevel6 : public BoxSpawner {
    GR_COMPONENT(AddFishLevel6)
};

}  // namespace gr
