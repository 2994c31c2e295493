/*
 * Adds only the registration; SpeedRowSpawner sets the speeds.
 */
#include "content/AddFishLevel3.hpp"

#include "platform/Registry.hpp"

namespace gr {

GR_REGISTER_COMPONENT(AddFishLevel3);

}  // namespace gr
