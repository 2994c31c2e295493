#pragma once
// The one ad controller of the run: interstitials and rewarded videos of the
// mobile ads network, the full-screen and rewarded placements of the second
// network, the choice between them, and the rewards (600 coins, or one life
// through the continue offer). Reached through `instance`, or by name.
#include <memory>
#include <string>

#include "platform/GameObject.hpp"
#include "platform/ads/MobileAds.hpp"
#include "platform/ads/SecondAds.hpp"

namespace gr {

class PopupOpener;
class MenuShowPopupVideoAd;

class ShowAdsManager : public Component {
    GR_COMPONENT(ShowAdsManager)
public:
    static Ref<ShowAdsManager> instance;

    Ref<PopupOpener> popupCheckConnect;
    std::string MobileIDFull = "test-mobile/interstitial";
    std::string MobileIDVideoGetCoin = "test-mobile/rewarded-coins";
    std::string MobileIDVideoGetLife = "test-mobile/rewarded-life";
    std::string SecondID = "gulpreef-video-game";
    std::string SecondZoneFull = "video";
    std::string SecondZoneReward = "rewardedVideo";
    std::string testDeviceId = "5f2c1e0b7a9d4c3e8f6a1b2c3d4e5f60";
    int TypeAds = 1;  // 2: second network first; 3, 4: no full-screen ads; else the mobile network first
    bool isCreateMobileFull = false;
    bool showSecondAble = true;
    bool loadSecondVideoSuccess = false;
    bool loadSecondVideoRewardSuccess = false;
    bool getLife = false;

    std::shared_ptr<ads::InterstitialAd> interstitialAd;
    std::shared_ptr<ads::RewardedAd> rewardedAd;
    std::shared_ptr<ads::RewardedAd> videoMobileGetLife;

    void fields(FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void onDestroy() override;

    void LoadAdBegin();
    void LoadFullMobile();
    void RequestRewardBasedVideo();
    void RequestRewardBasedVideoGetLife();

    void ShowAdsFull();
    void ShowFullMobile();
    void ShowVideoSecond();
    void ShowAdFullNow();
    bool CheckShowRewardAds();
    void ShowVideoGetCoin();
    void ShowVideoGetCoinSecond();
    bool CheckVideoGetLife();
    // The life video for the continue offer that asks (by default the one on "Menu").
    void ShowVideoAdGetLife();
    void ShowVideoAdGetLifeFor(MenuShowPopupVideoAd* offer);
    void VideoGetLifeClose();
    void ShowVideoUnlockScene();
    void ShowVideoUnlockFishInTank();
    void ShowPopupCheckInternet();

    bool interstitialReady() const { return interstitialAd && interstitialAd->canShowAd(); }

private:
    void secondInitialised();
    void secondLoad(const std::string& placement);
    void secondShow(const std::string& placement);
    void secondShowDone(const std::string& placement, ads::ShowCompletionState state, bool failed);
    void payVideoCoins(bool viaPopup);
    void lifeVideoEnded(bool earned);

    bool secondCoinPending_ = false;  // a second-network video shown for coins, not yet paid
    bool secondLifePending_ = false;  // a second-network video shown for a life
    Ref<MenuShowPopupVideoAd> lifeOffer_;
};

}  // namespace gr
