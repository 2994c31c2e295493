/*
 * Sets its object's scale from a base size and the screen ratio.
 */
#include "core/GUIAspectRatioScale.hpp"

#include "core/ScreenRatio.hpp"
#include "platform/Registry.hpp"

namespace gr {

void GUIAspectRatioScale::fields(FieldVisitor& v) {
    v("scaleOnRatio1", scaleOnRatio1);
    v("myTrans", myTrans);
    v("widthHeightRatio", widthHeightRatio);
}

void GUIAspectRatioScale::SetScale() {
    myTrans = gameObject();
    widthHeightRatio = screenRatio();
    // Worked from the base, so repeated calls do not add up: ratio 1.5 gives (0.1, 0.15, 1) by
    // default.
    transform().setLocalScale({scaleOnRatio1.x, widthHeightRatio * scaleOnRatio1.y, 1});
}

GR_REGISTER_COMPONENT(GUIAspectRatioScale);

}  // namespace gr
