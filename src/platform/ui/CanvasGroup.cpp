/*
 * Registers the CanvasGroup component, whose class is defined entirely in its header.
 */
#include "platform/ui/CanvasGroup.hpp"

#include "platform/Registry.hpp"

namespace gr {

GR_REGISTER_COMPONENT(CanvasGroup);

}  // namespace gr
