/*
 * A press on the object's collider is answered by type: 1 hides the parent, if there is one, and 0
 * opens the link before hiding this object. Other types do nothing.
 */
#include "ads/promo/ImageAd.hpp"

#include "ads/promo/PointerHit.hpp"
#include "platform/Device.hpp"
#include "platform/Registry.hpp"

namespace gr {

void ImageAd::fields(FieldVisitor& v) {
    v("link", link);
    v("adType", type);  // "type" names the component itself in scene data
}

void ImageAd::update() {
    if (!pointerPressedOn(*this)) return;
    if (type == 1) {
        if (GameObject* p = gameObject()->parent()) p->setActive(false);
    } else if (type == 0) {
        Device::openURL(link);
        gameObject()->setActive(false);
    }
}

GR_REGISTER_COMPONENT(ImageAd);

}  // namespace gr
