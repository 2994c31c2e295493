/*
 * Gathers the calls that the level end screens share, so that they treat a missing ad controller,
 * the coin video and the minigame level alike. Each ad call looks the controller up afresh and
 * copes with there being none.
 */
#include "menus/endscreens/EndScreenCalls.hpp"

#include <memory>

#include "ads/ShowAdsManager.hpp"
#include "core/EventID.hpp"
#include "core/MyConstan.hpp"
#include "menus/shop/CoinManager.hpp"
#include "platform/Log.hpp"
#include "platform/World.hpp"
#include "platform/share/NativeShare.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace gr::endscreen {

namespace {
ShowAdsManager* ads() { return ShowAdsManager::instance.get(); }
}

void showAdsFull() {
    if (auto* a = ads()) a->ShowAdsFull();
}

bool rewardedVideoReady() { return ads() && ads()->CheckShowRewardAds(); }

// The listener is registered before the video starts, so the payment cannot come unheard. With 200
// coins before and a reward of, say, 100, updates below 300 are ignored and the first at 300 or
// more calls onPaid. The shared flag then keeps later updates from calling it again.
void showVideoGetCoin(Component& screen, std::function<void()> onPaid) {
    ShowAdsManager* a = ads();
    if (!a) return;
    Store& store = screen.world().store;
    const int before = store.getInt(MyConstan::Key_Coin);
    auto done = std::make_shared<bool>(false);
    screen.world().events.registerListener(EventID::OnUpdateCoins, &screen, [&store, before, done, onPaid](const std::any&) {
        if (*done || store.getInt(MyConstan::Key_Coin) < before + MyConstan::Coin_Video) return;
        *done = true;
        onPaid();
    });
    a->ShowVideoGetCoin();
}

void openCheckInternet() {
    if (auto* a = ads()) a->ShowPopupCheckInternet();
    else Log::info("no video ready and no ad controller to say so");
}

void shareStoreLink() { NativeShare::share(MyConstan::linkStore, ""); }

int minigameLevelToPlay(Store& store) {
    int n = store.getInt(MyConstan::keyLevelMinigame);
    // 0 and 101 both become 1, while 100 is kept; the store is corrected too, so later reads
    // agree.
    if (n <= 0 || n > 100) {
        n = 1;
        store.setInt(MyConstan::keyLevelMinigame, 1);
    }
    return n;
}

void setShareText(Button* button) {
    if (!button) return;
    GameObject* g = button->gameObject();
    for (int i = 0; i < g->childCount(); ++i)
        if (auto* t = g->child(i)->getComponent<Text>()) t->setText(CoinManager::bonusLabel(MyConstan::Coin_ShareSuccess));
}

}  // namespace gr::endscreen
