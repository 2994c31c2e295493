/*
 * Clears the Animator's touch flag when a touch ends, and does nothing on an object without an
 * Animator.
 */
#include "core/TouchPoint.hpp"

#include "platform/render/Animator.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"

namespace gr {

void TouchPoint::EndTouch() {
    if (auto* a = getComponent<Animator>()) a->setBool("touch", false);
}

GR_REGISTER_COMPONENT(TouchPoint);
GR_METHOD(TouchPoint, EndTouch);

}  // namespace gr
