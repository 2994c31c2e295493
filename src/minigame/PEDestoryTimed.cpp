/*
 * Registers the marker component, which needs no other code.
 */
#include "minigame/PEDestoryTimed.hpp"

#include "platform/Registry.hpp"

namespace gr {

GR_REGISTER_COMPONENT(PEDestoryTimed);

}  // namespace gr
