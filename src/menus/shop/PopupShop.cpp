/*
 * Offers coins for a video: start wires the button and writes the reward on it, and a click passes
 * the request to askVideoForCoins. No coins are credited here.
 */
#include "menus/shop/PopupShop.hpp"

#include "core/MyConstan.hpp"
#include "menus/shop/CoinManager.hpp"
#include "menus/shop/VideoCoins.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace gr {

void PopupShop::fields(FieldVisitor& v) { v("btVideo", btVideo); }

void PopupShop::start() {
    if (!btVideo) return;
    btVideo->addListener([this] { ClickVideo(); });
    // The amount shown is MyConstan::Coin_Video, while CoinManager::AddPopup pays videoCoins; keep
    // the two equal when changing the reward.
    if (GameObject* label = btVideo->gameObject()->child(0))
        if (auto* t = label->getComponent<Text>()) t->setText(CoinManager::bonusLabel(MyConstan::Coin_Video));
}

void PopupShop::ClickVideo() { askVideoForCoins(); }

GR_REGISTER_COMPONENT(PopupShop);
GR_METHOD(PopupShop, ClickVideo);

}  // namespace gr
