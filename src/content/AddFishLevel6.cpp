/*
 * Adds only the registration; BoxSpawner sets speeds and box.
 */
#include "content/AddFishLevel6.hpp"

#include "platform/Registry.hpp"

namespace gr {

GR_REGISTER_COMPONENT(AddFishLevel6);

}  // namespace gr
