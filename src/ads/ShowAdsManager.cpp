/*
 * Loads and shows full-screen and rewarded ads from two networks, and turns a finished video into
 * coins or a life. The first network's ads are objects held here, replaced by each load; the
 * second's are known only by placement name and a loaded flag. Showing returns at once and the
 * outcome arrives by callback, so pending flags and a stored offer carry the purpose of a video
 * until it ends. Life outcomes from both networks meet in lifeVideoEnded(), which answers the
 * offer once. start() must run on the surviving instance before anything is loaded.
 */
#include "ads/ShowAdsManager.hpp"

#include "ads/MenuShowPopupVideoAd.hpp"
#include "core/MyConstan.hpp"
#include "menus/shop/CoinManager.hpp"
#include "platform/DateTime.hpp"
#include "platform/Log.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/SingleInstance.hpp"
#include "platform/World.hpp"
#include "platform/ui/PopupOpener.hpp"

namespace gr {

Ref<ShowAdsManager> ShowAdsManager::instance;

void ShowAdsManager::fields(FieldVisitor& v) {
    v("popupCheckConnect", popupCheckConnect);
    v("MobileIDFull", MobileIDFull);
    v("MobileIDVideoGetCoin", MobileIDVideoGetCoin);
    v("MobileIDVideoGetLife", MobileIDVideoGetLife);
    v("SecondID", SecondID);
    v("SecondZoneFull", SecondZoneFull);
    v("SecondZoneReward", SecondZoneReward);
    v("testDeviceId", testDeviceId);
    v("TypeAds", TypeAds);
    v("isCreateMobileFull", isCreateMobileFull);
    v("showSecondAble", showSecondAble);
    v("loadSecondVideoSuccess", loadSecondVideoSuccess);
    v("loadSecondVideoRewardSuccess", loadSecondVideoRewardSuccess);
    v("getLife", getLife);
}

void ShowAdsManager::awake() {
    keepFirstInstance(instance, *this);
}

void ShowAdsManager::onDestroy() {
    releaseInstance(instance, *this);
}

void ShowAdsManager::start() {
    // A duplicate stops here, so ads are requested and the second network initialised by the kept
    // instance alone.
    if (instance.get() != this) return;
    // Asked for before the first load, because the callbacks write members and touch the scene
    // without a lock.
    ads::MobileAds::setRaiseAdEventsOnMainThread(true);
    LoadAdBegin();
    Ref<ShowAdsManager> self(this);
    // Loading on the second network waits for the success callback. The failure callback does
    // nothing, which leaves both loaded flags as they were.
    ads::SecondAds::initialize(SecondID, false, {[self] {
                                                     if (self) self->secondInitialised();
                                                 },
                                                 [](const std::string&) {}});
}

// Also called by ShowVideoSecond() when no interstitial has ever loaded, so it can run more than
// once. The request configuration is set before the loads so that it applies to them.
void ShowAdsManager::LoadAdBegin() {
    ads::RequestConfiguration config;
    config.testDeviceIds = {ads::MobileAds::emulatorDeviceId(), testDeviceId};
    DateTime today = DateTime::now();
    // Worked out from the device clock at each call, overwriting any value the field was given. It
    // is false throughout the single month tested and true in every other.
    showSecondAble = !(today.year == 2022 && today.month == 10);
    config.tagForChildDirectedTreatment = true;  // every player, whatever the age answer
    ads::MobileAds::setRequestConfiguration(config);
    ads::MobileAds::initialize([] {});
    LoadFullMobile();
    RequestRewardBasedVideo();
    RequestRewardBasedVideoGetLife();
}

// --- loading -------------------------------------------------------------------

void ShowAdsManager::LoadFullMobile() {
    // The held ad is destroyed and cleared first, so the member stays null until the callback
    // delivers a new one, and after a failed load too.
    if (interstitialAd) {
        interstitialAd->destroy();
        interstitialAd = nullptr;
    }
    Log::info("Loading the interstitial ad.");
    Ref<ShowAdsManager> self(this);
    ads::InterstitialAd::load(MobileIDFull, {}, [self](std::shared_ptr<ads::InterstitialAd> ad, auto error) {
        if (!self) return;
        // A null ad without an error also counts as a failure, and the log then shows "none" as
        // its reason.
        if (error || !ad) {
            Log::error("interstitial ad failed to load an ad with error : " + (error ? error->message : "none"));
            return;
        }
        Log::info("Interstitial ad loaded with response : " + ad->responseInfo());
        // None of these methods sets this back to false: it records that an interstitial has
        // loaded at least once, not that one is ready now.
        self->isCreateMobileFull = true;
        self->interstitialAd = ad;
    });
}

void ShowAdsManager::RequestRewardBasedVideo() {
    if (rewardedAd) {
        rewardedAd->destroy();
        rewardedAd = nullptr;
    }
    Log::info("Loading the rewarded ad.");
    Ref<ShowAdsManager> self(this);
    ads::RewardedAd::load(MobileIDVideoGetCoin, {}, [self](std::shared_ptr<ads::RewardedAd> ad, auto error) {
        if (!self) return;
        if (error || !ad) {
            Log::error("Rewarded ad failed to load an ad with error : " + (error ? error->message : "none"));
            return;
        }
        Log::info("Rewarded ad loaded with response : " + ad->responseInfo());
        self->rewardedAd = ad;
    });
}

// The life video has its own ad unit and member, so it can be held loaded alongside the coin
// video.
void ShowAdsManager::RequestRewardBasedVideoGetLife() {
    if (videoMobileGetLife) {
        videoMobileGetLife->destroy();
        videoMobileGetLife = nullptr;
    }
    Log::info("Loading the rewarded ad.");
    Ref<ShowAdsManager> self(this);
    ads::RewardedAd::load(MobileIDVideoGetLife, {}, [self](std::shared_ptr<ads::RewardedAd> ad, auto error) {
        if (!self) return;
        if (error || !ad) {
            Log::error("Rewarded ad failed to load an ad with error : " + (error ? error->message : "none"));
            return;
        }
        Log::info("Rewarded ad loaded with response : " + ad->responseInfo());
        self->videoMobileGetLife = ad;
    });
}

// --- the second network ------------------------------------------------------------

void ShowAdsManager::secondInitialised() {
    Log::info("init success");  // a success, not an error
    secondLoad(SecondZoneFull);
    secondLoad(SecondZoneReward);
}

void ShowAdsManager::secondLoad(const std::string& placement) {
    Ref<ShowAdsManager> self(this);
    // Both callbacks go through this lambda, which picks the flag by placement name. A name
    // matching neither changes nothing, and if both zones had the same name only the full-screen
    // flag would be set.
    auto flag = [self](const std::string& p, bool loaded) {
        if (!self) return;
        if (p == self->SecondZoneFull) self->loadSecondVideoSuccess = loaded;
        else if (p == self->SecondZoneReward) self->loadSecondVideoRewardSuccess = loaded;
    };
    ads::SecondAds::load(placement, {[flag](const std::string& p) { flag(p, true); },
                                     [flag](const std::string& p, const std::string&) { flag(p, false); }});
}

// Both listeners end in secondShowDone(), so a pending reward is settled whether the video plays
// or fails.
void ShowAdsManager::secondShow(const std::string& placement) {
    Ref<ShowAdsManager> self(this);
    ads::SecondShowListener l;
    l.onShowComplete = [self](const std::string& p, ads::ShowCompletionState s) {
        if (self) self->secondShowDone(p, s, false);
    };
    l.onShowFailure = [self](const std::string& p, const std::string& message) {
        Log::error("video ad of placement " + p + " failed to show: " + message);
        if (self) self->secondShowDone(p, ads::ShowCompletionState::Unknown, true);
    };
    ads::SecondAds::show(placement, l);
}

void ShowAdsManager::secondShowDone(const std::string& placement, ads::ShowCompletionState state, bool failed) {
    // Only a video watched to its end counts; skipped, unknown and failed ones all give false.
    const bool completed = !failed && state == ads::ShowCompletionState::Completed;
    // A repeated notice finds nothing pending: each shown video pays at most once.
    if (secondCoinPending_) {
        secondCoinPending_ = false;
        if (completed) payVideoCoins(false);
        else Log::info("video ad not watched to its end: no coins");
    }
    if (secondLifePending_) {
        secondLifePending_ = false;
        // A failure is passed on as well, because the offer is waiting in its Watching state for
        // an answer.
        lifeVideoEnded(completed);
    }
    if (failed) return;
    // A shown video is used up, so its flag drops until the load requested below reports back.
    if (placement == SecondZoneFull) loadSecondVideoSuccess = false;
    else if (placement == SecondZoneReward) loadSecondVideoRewardSuccess = false;
    secondLoad(placement);
}

// --- full-screen ads -------------------------------------------------------------

void ShowAdsManager::ShowAdFullNow() {
    if (!interstitialReady()) {
        Log::error("Interstitial ad is not ready yet.");
        return;
    }
    Log::info("Showing interstitial ad.");
    interstitialAd->show();
    // LoadFullMobile() destroys the ad it holds, so calling it at once would hit the one just put
    // on screen.
    invoke("LoadFullMobile", 5.0f, [this] { LoadFullMobile(); });
}

// Prefers the first network and falls back on the second if that is loaded and allowed. In the
// fallback path a new interstitial is requested whether or not the second network had anything to
// show.
void ShowAdsManager::ShowFullMobile() {
    if (interstitialReady()) {
        ShowAdFullNow();
        return;
    }
    if (loadSecondVideoSuccess && showSecondAble) secondShow(SecondZoneFull);
    LoadFullMobile();
}

void ShowAdsManager::ShowVideoSecond() {
    // With no interstitial loaded so far, this call shows nothing and starts the whole loading
    // sequence again.
    if (!isCreateMobileFull) {
        LoadAdBegin();
        return;
    }
    if (loadSecondVideoSuccess) {
        if (showSecondAble) secondShow(SecondZoneFull);
    } else if (interstitialReady()) {
        ShowAdFullNow();
    }
}

// TypeAds 2 tries the second network first, 3 and 4 show nothing, and any other value tries the
// first network first.
void ShowAdsManager::ShowAdsFull() {
    if (TypeAds == 2) ShowVideoSecond();
    else if (TypeAds == 3 || TypeAds == 4) return;
    else ShowFullMobile();
}

// --- rewarded videos ---------------------------------------------------------------

void ShowAdsManager::payVideoCoins(bool viaPopup) {
    CoinManager* wallet = CoinManager::instance.get();
    // Without a wallet the reward is dropped with a log line; it is not kept for later.
    if (!wallet) {
        Log::error("video reward: no wallet in this run; 600 coins not paid");
        return;
    }
    // The coin popup credits the coins when it closes; without it the wallet is credited at once.
    if (viaPopup) wallet->AddPopupGetCoinSuccess();
    else wallet->UpdateCoin(MyConstan::Coin_Video);
}

bool ShowAdsManager::CheckShowRewardAds() {
    if (loadSecondVideoRewardSuccess) return true;
    return rewardedAd && rewardedAd->canShowAd();
}

void ShowAdsManager::ShowVideoGetCoin() {
    if (rewardedAd && rewardedAd->canShowAd()) {
        Ref<ShowAdsManager> self(this);
        // The flag is shared because the reward callback can run after this method has returned,
        // when a plain local would be gone.
        auto paid = std::make_shared<bool>(false);
        rewardedAd->onAdFullScreenContentClosed = [self] {
            if (!self) return;
            // Play resumes on closing, whether or not a reward was earned.
            self->world().time.timeScale = 1;
            self->RequestRewardBasedVideo();
        };
        rewardedAd->onAdFullScreenContentFailed = [self](const ads::AdError& e) {
            Log::error("Rewarded ad failed to open full screen content with error : " + e.message);
            if (self) self->RequestRewardBasedVideo();
        };
        rewardedAd->show([self, paid](const ads::Reward& r) {
            if (*paid) return;  // one video, one reward
            *paid = true;
            Log::info("Rewarded ad rewarded the user. Type: " + r.type + ", amount: " +
                      std::to_string(int(r.amount)) + ".");
            if (self) self->payVideoCoins(true);
        });
        return;
    }
    // Requests a first-network video for a later try, while the second network may serve this one.
    RequestRewardBasedVideo();
    ShowVideoGetCoinSecond();
}

void ShowAdsManager::ShowVideoGetCoinSecond() {
    // secondShowDone() settles rewards by the pending flags, not by placement, so a second
    // rewarded show must not start while one is pending.
    if (!showSecondAble || secondCoinPending_ || secondLifePending_) return;
    // The rewarded zone comes first. If only the full-screen zone is loaded, that video is shown
    // instead and pays the same coins when watched to its end.
    const std::string* zone = loadSecondVideoRewardSuccess ? &SecondZoneReward
                              : loadSecondVideoSuccess     ? &SecondZoneFull
                                                           : nullptr;
    if (!zone) return;
    // Paid when the video has run to its end, never for a skipped or failed one.
    secondCoinPending_ = true;
    // The pending flag is already set here, so an outcome reported during the call is still
    // counted.
    secondShow(*zone);
}

bool ShowAdsManager::CheckVideoGetLife() {
    if (loadSecondVideoRewardSuccess) return true;
    return videoMobileGetLife && videoMobileGetLife->canShowAd();
}

void ShowAdsManager::ShowVideoAdGetLife() {
    GameObject* menu = world().find("Menu");
    // With no "Menu" object the offer is null, and lifeVideoEnded() then gives no life.
    ShowVideoAdGetLifeFor(menu ? menu->getComponent<MenuShowPopupVideoAd>() : nullptr);
}

void ShowAdsManager::ShowVideoAdGetLifeFor(MenuShowPopupVideoAd* offer) {
    getLife = false;
    // Stored before anything is shown, since a failure can be reported within this very call.
    lifeOffer_ = offer;
    if (videoMobileGetLife && videoMobileGetLife->canShowAd()) {
        Ref<ShowAdsManager> self(this);
        auto earned = std::make_shared<bool>(false);
        // earned records the reward notice and ended records that the offer has its answer. Reward
        // then close: the reward sets both and gives the life, and the close only requests a new
        // video. Close without a reward: ended is set and the offer fails. A reward after that
        // close finds ended set and is ignored.
        auto ended = std::make_shared<bool>(false);
        videoMobileGetLife->onAdFullScreenContentClosed = [self, earned, ended] {
            if (!self) return;
            // Comes before the ended test, so a replacement is requested even when the reward has
            // already answered the offer.
            self->RequestRewardBasedVideoGetLife();
            if (*ended) return;
            *ended = true;
            if (!*earned) self->lifeVideoEnded(false);
        };
        videoMobileGetLife->onAdFullScreenContentFailed = [self, ended](const ads::AdError& e) {
            Log::error("Rewarded ad failed to open full screen content with error : " + e.message);
            if (!self) return;
            self->RequestRewardBasedVideoGetLife();
            if (*ended) return;
            *ended = true;
            self->lifeVideoEnded(false);
        };
        videoMobileGetLife->show([self, earned, ended](const ads::Reward& r) {
            if (*earned) return;
            *earned = true;
            Log::info("Rewarded ad rewarded the user. Type: " + r.type + ", amount: " +
                      std::to_string(int(r.amount)) + ".");
            if (!self) return;
            if (*ended) {
                // The video was already closed and the offer answered; a late reward changes nothing.
                Log::info("life video reward arrived after the video closed: ignored");
                return;
            }
            *ended = true;
            // Raised just before VideoGetLifeClose(), which gives the life only if it finds this
            // set.
            self->getLife = true;
            self->VideoGetLifeClose();
        });
        return;
    }
    // A life needs the rewarded zone; unlike the coin path, there is no fallback to the
    // full-screen zone.
    if (loadSecondVideoRewardSuccess && showSecondAble && !secondLifePending_ && !secondCoinPending_) {
        secondLifePending_ = true;
        secondShow(SecondZoneReward);
    } else {
        // Nothing can be shown, so the offer gets its failure at once, before this method returns.
        lifeVideoEnded(false);
    }
    RequestRewardBasedVideoGetLife();
}

void ShowAdsManager::VideoGetLifeClose() {
    if (!getLife) return;
    // Cleared before the life is given, so a repeated call, by name for instance, gives nothing
    // more.
    getLife = false;
    lifeVideoEnded(true);
}

void ShowAdsManager::lifeVideoEnded(bool earned) {
    MenuShowPopupVideoAd* offer = lifeOffer_.get();
    // Cleared before the offer is told, so a second outcome finds no offer and changes nothing.
    lifeOffer_ = nullptr;
    if (!offer) {
        if (earned) Log::info("life video ended after its level was left: no life given");
        return;
    }
    if (earned) offer->LifeEarned();
    else offer->VideoFailed();
}

void ShowAdsManager::ShowVideoUnlockScene() {
    // Sets neither pending flag, so this show asks for no coins or life at its end.
    if (showSecondAble) secondShow(SecondZoneFull);
}

void ShowAdsManager::ShowVideoUnlockFishInTank() {
    if (showSecondAble) secondShow(SecondZoneFull);
}

void ShowAdsManager::ShowPopupCheckInternet() {
    // The popup is an optional scene reference; without it the request is only logged.
    if (PopupOpener* p = popupCheckConnect.get()) p->OpenPopup();
    else Log::error("ShowPopupCheckInternet: no connection-check popup");
}

GR_REGISTER_COMPONENT(ShowAdsManager);
GR_METHOD(ShowAdsManager, ShowAdsFull);
GR_METHOD(ShowAdsManager, ShowFullMobile);
GR_METHOD(ShowAdsManager, ShowVideoSecond);
GR_METHOD(ShowAdsManager, CheckShowRewardAds);
GR_METHOD(ShowAdsManager, ShowVideoGetCoin);
GR_METHOD(ShowAdsManager, CheckVideoGetLife);
GR_METHOD(ShowAdsManager, ShowVideoAdGetLife);
GR_METHOD(ShowAdsManager, ShowVideoUnlockScene);
GR_METHOD(ShowAdsManager, ShowVideoUnlockFishInTank);
GR_METHOD(ShowAdsManager, ShowPopupCheckInternet);
GR_METHOD(ShowAdsManager, LoadAdBegin);
GR_METHOD(ShowAdsManager, LoadFullMobile);
GR_METHOD(ShowAdsManager, RequestRewardBasedVideo);
GR_METHOD(ShowAdsManager, RequestRewardBasedVideoGetLife);
GR_METHOD(ShowAdsManager, ShowAdFullNow);
GR_METHOD(ShowAdsManager, ShowVideoGetCoinSecond);
GR_METHOD(ShowAdsManager, VideoGetLifeClose);

}  // namespace gr
