/*
 * Registers the tank's data component, which has no logic of its own.
 */
#include "minigame/FillWaterInTank.hpp"

#include "platform/Registry.hpp"

namespace gr {

GR_REGISTER_COMPONENT(FillWaterInTank);

}  // namespace gr
