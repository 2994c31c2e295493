#pragma once
// The app-open ad: shown each time the game comes back to the foreground, when
// one is loaded and younger than 10 minutes on the device clock. Kept for the
// whole run, apart from the ad controller.
#include <memory>
#include <string>

#include "platform/DateTime.hpp"
#include "platform/GameObject.hpp"
#include "platform/ads/MobileAds.hpp"

namespace gr {

class OpenAppMobile : public Component {
    GR_COMPONENT(OpenAppMobile)
public:
    static Ref<OpenAppMobile> instance;
    static constexpr long long TIMEOUT = 10 * 60;  // seconds a loaded ad stays usable

    std::string _adUnitId = "test-mobile/app-open";
    DateTime _expireTime;
    std::shared_ptr<ads::AppOpenAd> _appOpenAd;

    void fields(FieldVisitor& v) override { v("_adUnitId", _adUnitId); }
    void awake() override;
    void start() override;
    void onDestroy() override;

    void LoadAd();
    void ShowAd();
    void DestroyAd();
    void LogResponseInfo();
    void OnAppStateChanged(ads::AppState state);
};

}  // namespace gr
