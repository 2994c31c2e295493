/*
 * Fills the buy panel from a shop entry and acts on the player's answer. Show stores the entry
 * that ClickYes later works on, so it has to run first; it sets the contents but does not activate
 * the panel. ClickYes then follows the entry's isUnlock flag.
 */
#include "tank/PopupBuyFish.hpp"

#include "ads/ShowAdsManager.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "tank/ItemFish_Tank.hpp"
#include "tank/MenuTank.hpp"

namespace gr {

void PopupBuyFish::fields(FieldVisitor& v) {
    TankConfirmPopup::fields(v);
    v("fish_Tank", fish_Tank);
}

std::string PopupBuyFish::buyText(int price) {
    std::string t = "-";
    t += std::to_string(price);
    t += " Coin ";
    return t;
}

void PopupBuyFish::Show(ItemFish_Tank* item) {
    fish_Tank = item;
    // A null entry is stored all the same, so a later yes closes the panel and does nothing more.
    if (!item) return;
    if (icon && item->icon) icon->setSprite(item->icon->sprite);
    // Both lines go off first, so a panel reused for another entry cannot show the last one's
    // line.
    if (textBuy) textBuy->gameObject()->setActive(false);
    if (textUnlock) textUnlock->gameObject()->setActive(false);
    if (item->isUnlock) {
        if (textBuy) {
            textBuy->setText(buyText(item->price));
            textBuy->gameObject()->setActive(true);
        }
    } else if (textUnlock) {
        textUnlock->gameObject()->setActive(true);
    }
    fitIcon();
}

void PopupBuyFish::ClickYes() {
    // Only the open popup buys: a second press in the frame it closed must not pay twice.
    if (!gameObject()->activeSelf()) return;
    // Closing comes before the purchase, so the activeSelf test above stops a repeated press.
    Hide();
    if (!fish_Tank) return;
    if (fish_Tank->isUnlock) {
        fish_Tank->Buy();
        if (menuTank) menuTank->ClickCloseShop();
    } else if (ShowAdsManager::instance && ShowAdsManager::instance->loadSecondVideoSuccess) {
        ShowAdsManager::instance->ShowVideoUnlockFishInTank();
        fish_Tank->Unlock();
    }
}

void PopupBuyFish::ClickNo() { Hide(); }

void PopupBuyFish::Hide() { gameObject()->setActive(false); }

GR_REGISTER_COMPONENT(PopupBuyFish);
GR_METHOD(PopupBuyFish, ClickYes);
GR_METHOD(PopupBuyFish, ClickNo);
GR_METHOD(PopupBuyFish, Hide);

}  // namespace gr
