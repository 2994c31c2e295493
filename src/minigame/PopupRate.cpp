/*
 * Connects the two popup buttons to their handlers; rating opens the link and then closes the
 * popup the same way as the close button.
 */
#include "minigame/PopupRate.hpp"

#include "core/MyConstan.hpp"
#include "platform/Device.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/ui/Button.hpp"

namespace gr {

void PopupRate::fields(FieldVisitor& v) {
    v("btRate", btRate);
    v("btClose", btClose);
}

void PopupRate::start() {
    if (btRate) btRate->addListener([this] { ClickRate(); });
    if (btClose) btClose->addListener([this] { ClickClose(); });
}

void PopupRate::ClickRate() {
    Device::openURL(MyConstan::linkRate);
    ClickClose();
}

// Destroys the whole game object, not just this component.
void PopupRate::ClickClose() { world().destroy(gameObject()); }

GR_REGISTER_COMPONENT(PopupRate);
GR_METHOD(PopupRate, ClickRate);
GR_METHOD(PopupRate, ClickClose);

}  // namespace gr
