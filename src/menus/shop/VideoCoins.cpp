#include "menus/shop/VideoCoins.hpp"

#include "ads/ShowAdsManager.hpp"
#include "platform/Log.hpp"
#include "platform/World.hpp"

namespace gr {

void askVideoForCoins(World&) {
    ShowAdsManager* ads = ShowAdsManager::instance.get();
    if (!ads) {
        Log::error("no ShowAdsManager in this run: no coin video");
        return;
    }
    ads->ShowVideoGetCoin();
}

}  // namespace gr
