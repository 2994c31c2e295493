/*
 * Polls each frame for a press on the object's collider and opens the link; Back, also reachable
 * by name, loads "Begin".
 */
#include "ads/promo/MenuPopUpQuangCao.hpp"

#include "ads/promo/PointerHit.hpp"
#include "platform/Device.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void MenuPopUpQuangCao::update() {
    if (pointerPressedOn(*this)) Device::openURL(link);
}

void MenuPopUpQuangCao::Back() { world().loadScene("Begin"); }

GR_REGISTER_COMPONENT(MenuPopUpQuangCao);
GR_METHOD(MenuPopUpQuangCao, Back);

}  // namespace gr
