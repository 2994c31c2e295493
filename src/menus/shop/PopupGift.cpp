/*
 * Registers PopupGift, a component without fields or behaviour of its own.
 */
#include "menus/shop/PopupGift.hpp"

#include "platform/Registry.hpp"

namespace gr {

GR_REGISTER_COMPONENT(PopupGift);

}  // namespace gr
