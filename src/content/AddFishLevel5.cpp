/*
 * Adds only the registration; SpeedRowSpawner sets the speeds.
 */
#include "content/AddFishLevel5.hpp"

#include "platform/Registry.hpp"

namespace gr {

GR_REGISTER_COMPONENT(AddFishLevel5);

}  // namespace gr
