#include "menus/endscreens/EndScreenCalls.hpp"

#include "core/MyConstan.hpp"
#include "platform/Log.hpp"
#include "platform/Methods.hpp"
#include "platform/World.hpp"
#include "platform/share/NativeShare.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace gr::endscreen {

namespace {
constexpr const char* kAds = "ShowAdsManager";
}

void showAdsFull(World& world) { Methods::callOnFirst(world, kAds, "ShowAdsFull"); }

bool rewardedVideoReady(World& world) { return Methods::askFirst(world, kAds, "CheckShowRewardAds").value_or(false); }

void showVideoGetCoin(World& world) { Methods::callOnFirst(world, kAds, "ShowVideoGetCoin"); }

void openCheckInternet(World& world) {
    if (!Methods::callOnFirst(world, kAds, "ShowPopupCheckInternet"))
        Log::info("no video ready and no ad controller to say so");
}

void shareStoreLink() { NativeShare::share(MyConstan::linkStore, ""); }

int minigameLevelToPlay(Store& store) {
    int n = store.getInt(MyConstan::keyLevelMinigame);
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
        if (auto* t = g->child(i)->getComponent<Text>()) t->setText("+" + std::to_string(MyConstan::Coin_ShareSuccess));
}

}  // namespace gr::endscreen
