#include "menus/shop/CoinManager.hpp"

#include <climits>

#include "core/EventID.hpp"
#include "core/MyConstan.hpp"
#include "menus/shop/PopupGetCoinSuccessVideo.hpp"
#include "platform/Log.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/SingleInstance.hpp"
#include "platform/World.hpp"

namespace gr {

Ref<CoinManager> CoinManager::instance;

void CoinManager::awake() {
    keepFirstInstance(instance, *this);
}

void CoinManager::start() {
    Store& store = world().store;
    if (!store.hasKey(MyConstan::Key_Coin)) store.setInt(MyConstan::Key_Coin, startCoins);
    coin = store.getInt(MyConstan::Key_Coin);
}

int CoinManager::stored(World& world) {
    Store& store = world.store;
    return store.hasKey(MyConstan::Key_Coin) ? store.getInt(MyConstan::Key_Coin) : startCoins;
}

void CoinManager::UpdateCoin(int newCoin) {
    // Read the store first so that two updates in a row always add up. The sum saturates
    // rather than wrapping: a wrapped balance would turn a rich player's coins negative.
    long long sum = (long long)stored(world()) + newCoin;
    if (sum > INT_MAX || sum < INT_MIN) {
        Log::error("coin balance would overflow; kept at the limit");
        sum = sum > INT_MAX ? INT_MAX : INT_MIN;
    }
    coin = int(sum);
    world().store.setInt(MyConstan::Key_Coin, coin);
    world().events.post(EventID::OnUpdateCoins);
}

void CoinManager::AddPopupGetCoinSuccess() {
    Log::info("add coin video");
    invoke("AddPopup", 0.25f, [this] { AddPopup(); });
}

void CoinManager::AddPopup() {
    // The coins of a watched video are owed whatever the scene holds: with no canvas
    // or no popup to hand them over, they are credited at once.
    GameObject* canvas = world().find("Canvas");
    GameObject* popup = canvas ? world().instantiateResource("UI/PopupGetCoinVideoSuccess") : nullptr;
    auto* handover = popup ? popup->getComponent<PopupGetCoinSuccessVideo>() : nullptr;
    if (!handover) {
        if (popup) world().destroy(popup);
        Log::info("add coin video: no popup here, credited at once");
        UpdateCoin(videoCoins);
        return;
    }
    popup->setParent(canvas, false);
    handover->value = videoCoins;
    popup->transform().setLocalScale({1, 1, 1});
    popup->transform().setAsLastSibling();
    Log::info("show popup coin");
}

std::string CoinManager::bonusLabel(int coins) {
    // Appended rather than "+" + ...: gcc 12 warns falsely (-Wrestrict) on that form.
    std::string label = "+";
    label += std::to_string(coins);
    return label;
}

GR_REGISTER_COMPONENT(CoinManager);
GR_METHOD(CoinManager, UpdateCoin);
GR_METHOD(CoinManager, AddPopupGetCoinSuccess);
GR_METHOD(CoinManager, AddPopup);

}  // namespace gr
