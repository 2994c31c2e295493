/*
 * Shows the coins of a watched video and pays them out when it is closed. CoinManager::AddPopup
 * creates the popup and sets value; start writes that amount on the label, and ClickClose passes
 * it to the wallet, posts the coin event and destroys the popup. value must be set before start
 * runs, or the label and the payment can differ.
 */
#include "menus/shop/PopupGetCoinSuccessVideo.hpp"

#include "core/EventID.hpp"
#include "menus/shop/CoinManager.hpp"
#include "platform/Log.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace gr {

void PopupGetCoinSuccessVideo::fields(FieldVisitor& v) {
    v("button", button);
    v("textValue", textValue);
    v("value", value);
}

void PopupGetCoinSuccessVideo::start() {
    if (textValue) textValue->setText(CoinManager::bonusLabel(value));
    if (button) button->addListener([this] { ClickClose(); });
    if (auto* rt = getComponent<RectTransform>()) rt->stretchToParent();
}

void PopupGetCoinSuccessVideo::ClickClose() {
    // A second tap while the popup is going must not pay twice.
    if (closed_) return;
    // Set before the payment, so that a repeated call meanwhile already finds the popup closed.
    closed_ = true;
    if (CoinManager::instance) CoinManager::instance->UpdateCoin(value);
    else Log::error("PopupGetCoinSuccessVideo: no wallet in the scene; " + std::to_string(value) + " coins not credited");
    // Posted even when no wallet took the coins.
    world().events.post(EventID::OnUpdateCoins);
    world().destroy(gameObject());
}

GR_REGISTER_COMPONENT(PopupGetCoinSuccessVideo);
GR_METHOD(PopupGetCoinSuccessVideo, ClickClose);

}  // namespace gr
