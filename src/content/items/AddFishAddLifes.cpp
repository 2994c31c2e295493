/*
 * Registers the extra-life timer, which supplies its template to RisingDropTimer.
 */
#include "content/items/AddFishAddLifes.hpp"

#include "platform/Registry.hpp"

namespace gr {

GR_REGISTER_COMPONENT(AddFishAddLifes);

}  // namespace gr
