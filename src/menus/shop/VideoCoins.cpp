#include "menus/shop/VideoCoins.hpp"

#include "platform/Log.hpp"
#include "platform/Methods.hpp"
#include "platform/World.hpp"

namespace gr {

void askVideoForCoins(World& world) {
    // A by-name call cannot return CheckShowRewardAds(): without an ad controller no video is ready.
    if (!Methods::findFirst(world, "ShowAdsManager")) {
        Log::error("no ShowAdsManager in the scene: no coin video");
        return;
    }
    Methods::callOnFirst(world, "ShowAdsManager", "ShowVideoGetCoin");
}

}  // namespace gr
