/*
 * Polls each frame for a press on the object's own collider and answers it with a market link
 * built from m_appID_Android; m_appID_IOS is not read here.
 */
#include "ads/promo/Banner.hpp"

#include "ads/promo/PointerHit.hpp"
#include "platform/Device.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"

namespace gr {

void Banner::fields(FieldVisitor& v) {
    v("m_appID_IOS", m_appID_IOS);
    v("m_appID_Android", m_appID_Android);
    v("camera", camera);
}

void Banner::update() {
    if (pointerPressedOn(*this)) OpenLink();
}

void Banner::OpenLink() { Device::openURL("market://details?id=" + m_appID_Android); }

GR_REGISTER_COMPONENT(Banner);
GR_METHOD(Banner, OpenLink);

}  // namespace gr
