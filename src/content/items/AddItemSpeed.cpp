/*
 * Registers the speed-item timer, which supplies its template to RisingDropTimer.
 */
#include "content/items/AddItemSpeed.hpp"

#include "platform/Registry.hpp"

namespace gr {

GR_REGISTER_COMPONENT(AddItemSpeed);

}  // namespace gr
