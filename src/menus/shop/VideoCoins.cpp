/*
 * Passes a coin-video request to the ad manager, or logs an error and does nothing without one.
 */
#include "menus/shop/VideoCoins.hpp"

#include "ads/ShowAdsManager.hpp"
#include "platform/Log.hpp"

namespace gr {

void askVideoForCoins() {
    ShowAdsManager* ads = ShowAdsManager::instance.get();
    if (!ads) {
        Log::error("no ShowAdsManager in this run: no coin video");
        return;
    }
    ads->ShowVideoGetCoin();
}

}  // namespace gr
