#include "menus/shop/CoinManager.hpp"

#include <climits>

#include "core/EventID.hpp"
#include "core/MyConstan.hpp"
#include "menus/shop/PopupGetCoinSuccessVideo.hpp"
#include "platform/Log.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

Ref<CoinManager> CoinManager::instance;

void CoinManager::awake() {
    if (instance && instance.get() != this) {
        world().destroy(gameObject());
        return;
    }
    instance = this;
    world().dontDestroyOnLoad(gameObject());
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
    Log::error("add coin video");
    invoke("AddPopup", 0.25f, [this] { AddPopup(); });
}

void CoinManager::AddPopup() {
    GameObject* popup = world().instantiateResource("UI/PopupGetCoinVideoSuccess");
    Log::info("add coin video 1");
    if (!popup) return;
    if (GameObject* canvas = world().find("Canvas")) {
        popup->setParent(canvas, false);
        if (auto* p = popup->getComponent<PopupGetCoinSuccessVideo>()) p->value = videoCoins;
        popup->transform().setLocalScale({1, 1, 1});
        popup->transform().setAsLastSibling();
        Log::info("add coin video 2");
    }
    Log::info("show popup coin");
}

GR_REGISTER_COMPONENT(CoinManager);
GR_METHOD(CoinManager, UpdateCoin);
GR_METHOD(CoinManager, AddPopupGetCoinSuccess);
GR_METHOD(CoinManager, AddPopup);

}  // namespace gr
