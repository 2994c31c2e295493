/*
 * Adds only the registration; IntegerRowSpawner does the spawning.
 */
#include "content/AddFishLevel2.hpp"

#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

GR_REGISTER_COMPONENT(AddFishLevel2);

}  // namespace gr
