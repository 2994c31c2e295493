/*
 * Adds only the registration; slots, heights and timing come from IntegerRowSpawner.
 */
#include "content/AddFishLevel1.hpp"

#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

GR_REGISTER_COMPONENT(AddFishLevel1);

}  // namespace gr
