/*
 * Holds the wiring common to both confirmations; a derived start must call this one, or the
 * buttons and menuTank stay unconnected.
 */
#include "tank/TankConfirmPopup.hpp"

#include "platform/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "tank/MenuTank.hpp"

namespace gr {

void TankConfirmPopup::fields(FieldVisitor& v) {
    v("icon", icon);
    v("textUnlock", textUnlock);
    v("textBuy", textBuy);
    v("btYes", btYes);
    v("btNo", btNo);
    v("menuTank", menuTank);
}

void TankConfirmPopup::start() {
    menuTank = world().findObjectOfType<MenuTank>(true);
    // ClickYes is virtual, so the press reaches the derived popup's own answer.
    if (btYes) btYes->addListener([this] { ClickYes(); });
    if (btNo) btNo->addListener([this] { ClickNo(); });
}

void TankConfirmPopup::fitIcon() {
    if (!icon) return;
    // Needs the new sprite already set, since the size is read from it.
    icon->setNativeSize();
    if (icon->nativeSize().x > 400) icon->transform().setLocalScale({0.5f, 0.5f, 0.5f});
}

}  // namespace gr
