/*
 * Offers a tapped fish for sale and, on yes, pays its price, lowers the stored count for its key
 * and destroys its object. Taps arrive as OnClickFishTank events, and showed is the gate: it
 * blocks new taps while the popup is open and a yes while it is closed. Hiding changes only scale
 * and flag, so the listener's object stays active.
 */
#include "tank/PopupSellFish.hpp"

#include <any>

#include "core/EventID.hpp"
#include "menus/shop/CoinManager.hpp"
#include "platform/Log.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "tank/FishInTank.hpp"
#include "tank/MenuTank.hpp"

namespace gr {

void PopupSellFish::fields(FieldVisitor& v) {
    TankConfirmPopup::fields(v);
    v("fish_Tank", fish_Tank);
    v("showed", showed);
}

void PopupSellFish::start() {
    TankConfirmPopup::start();
    world().events.registerListener(EventID::OnClickFishTank, this, [this](const std::any& p) {
        // The pointer form of any_cast gives null on a payload of another type, so only an exact
        // FishInTank* gets through.
        if (auto* fish = std::any_cast<FishInTank*>(&p)) OnClickFishTank(*fish);
    });
}

std::string PopupSellFish::sellText(int price) {
    std::string t = "+";
    t += std::to_string(price);
    t += " Coin";
    return t;
}

namespace {
bool activeObj(const Ref<GameObject>& o) { return o && o->activeSelf(); }
}  // namespace

void PopupSellFish::OnClickFishTank(FishInTank* fish) {
    if (showed || !fish) return;
    // A tap is dropped while the buy, shop or not-enough-coin panel is active, so two dialogs
    // never compete.
    if (menuTank && (activeObj(menuTank->popupBuy) || activeObj(menuTank->shopUI) ||
                     activeObj(menuTank->popupNotEnoughCoin)))
        return;
    showed = true;
    fish_Tank = fish;
    if (icon)
        if (auto* r = fish->getComponent<SpriteRenderer>()) icon->setSprite(r->sprite);
    if (textBuy) textBuy->setText(sellText(fish->price));
    fitIcon();
    transform().setLocalScale({1, 1, 1});
}

void PopupSellFish::ClickYes() {
    // Only an open popup with a live fish sells, and only once: the fish is gone
    // from the popup as soon as it is paid for.
    if (!showed) return;
    Hide();
    FishInTank* fish = fish_Tank.get();
    // The local pointer carries the sale on from here; the field is cleared even if the sale then
    // fails.
    fish_Tank = nullptr;
    if (!fish || !CoinManager::instance) {
        if (!CoinManager::instance) Log::error("PopupSellFish: no CoinManager; nothing sold");
        return;
    }
    Store& store = world().store;
    int owned = store.getInt(fish->key);
    // The count is tested before paying, so it cannot go below zero: 1 owned becomes 0, and 0
    // owned pays nothing.
    if (owned <= 0) {
        Log::error("PopupSellFish: no " + fish->key + " left to sell");
        return;
    }
    // Payment and count in one frame: one store commit.
    CoinManager::instance->UpdateCoin(fish->price);
    store.setInt(fish->key, owned - 1);
    world().destroy(fish->gameObject());
}

void PopupSellFish::ClickNo() { Hide(); }

void PopupSellFish::Hide() {
    transform().setLocalScale({0, 0, 0});
    showed = false;
}

GR_REGISTER_COMPONENT(PopupSellFish);
GR_METHOD(PopupSellFish, ClickYes);
GR_METHOD(PopupSellFish, ClickNo);
GR_METHOD(PopupSellFish, Hide);

}  // namespace gr
