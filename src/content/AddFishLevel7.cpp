/*
 * Adds only the registration; BoxSpawner sets speeds and box.
 */
#include "content/AddFishLevel7.hpp"

#include "platform/Registry.hpp"

namespace gr {

GR_REGISTER_COMPONENT(AddFishLevel7);

}  // namespace gr
