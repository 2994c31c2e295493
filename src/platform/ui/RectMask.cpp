/*
 * Gives its object a RectTransform on awake if it has none, so the mask has a rectangle.
 */
#include "platform/ui/RectMask.hpp"

#include "platform/GameObject.hpp"
#include "platform/Registry.hpp"
#include "platform/ui/RectTransform.hpp"

namespace gr {

GR_REGISTER_COMPONENT(RectMask);

void RectMask::awake() {
    if (!getComponent<RectTransform>()) gameObject()->addComponent<RectTransform>();
}

}  // namespace gr
