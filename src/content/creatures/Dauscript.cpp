/*
 * Registers the marker component for mouth objects, which has no behaviour.
 */
#include "content/creatures/Dauscript.hpp"

#include "platform/Registry.hpp"

namespace gr {

GR_REGISTER_COMPONENT(Dauscript);

}  // namespace gr
