// The ad controller: which network and kind each request shows, the reloads,
// and the coin reward paid exactly once per video watched to its end.
#include "AdsFixture.hpp"
#include "ads/ShowAdsManager.hpp"
#include "platform/DateTime.hpp"
#include "platform/Device.hpp"

namespace gr::test {
namespace {

// The settings come before the harness so that the flag already holds when the scene sets up the
// networks. The controller pointer is read only after the load and does not own the object.
struct Manager {
    AdsSettingsScope settings;
    Harness h;
    ShowAdsManager* m = nullptr;
    explicit Manager(const std::string& flag = {}) : settings(flag) {
        EXPECT_TRUE(h.load("ads/Manager"));
        h.seconds(1);  // both networks set up and every ad loaded
        m = ShowAdsManager::instance.get();
        EXPECT_NE(m, nullptr);
    }
};

TEST(ShowAdsManager, FullScreenRequestsFollowTypeAdsAndWhatIsLoaded) {
    struct Case {
        int typeAds;
        bool interstitial, secondFull;
        const char* shown;
    };
    // Type 1 prefers the interstitial and falls back to the second network's video; type 2 does
    // the reverse. Types 3 and 4 show nothing even with both loaded, while the values 0 and 7 give
    // what type 1 would give.
    for (Case c : {Case{1, true, true, "Interstitial"}, Case{1, false, true, "video"}, Case{1, false, false, ""},
                   Case{2, true, true, "video"}, Case{2, true, false, "Interstitial"}, Case{2, false, false, ""},
                   Case{3, true, true, ""}, Case{4, true, true, ""}, Case{0, true, true, "Interstitial"},
                   Case{7, false, true, "video"}}) {
        Manager t;
        t.m->TypeAds = c.typeAds;
        // Each missing ad is made by dropping what was loaded, not by a network flag, so setup
        // runs the same way in all the cases and only the choice differs.
        if (!c.interstitial) t.m->interstitialAd = nullptr;
        if (!c.secondFull) t.m->loadSecondVideoSuccess = false;
        t.m->ShowAdsFull();
        t.h.frames(2);
        EXPECT_EQ(onScreen(t.h), c.shown) << "TypeAds " << c.typeAds << " interstitial " << c.interstitial
                                          << " second " << c.secondFull;
    }
}

TEST(ShowAdsManager, RequestsAreForChildrenWithTheTestDevices) {
    Manager t;
    const auto& config = ads::MobileAds::requestConfiguration();
    EXPECT_TRUE(config.tagForChildDirectedTreatment);
    ASSERT_EQ(config.testDeviceIds.size(), 2u);
    EXPECT_EQ(config.testDeviceIds[0], ads::MobileAds::emulatorDeviceId());
    EXPECT_EQ(config.testDeviceIds[1], t.m->testDeviceId);
    EXPECT_TRUE(ads::MobileAds::raiseAdEventsOnMainThread());
}

TEST(ShowAdsManager, ASecondRequestWithinFiveSecondsGetsTheOtherNetworkAndAFreshLoad) {
    Manager t;
    t.m->ShowAdsFull();
    t.h.frame();
    EXPECT_EQ(onScreen(t.h), "Interstitial");
    t.h.seconds(3);  // the interstitial (2 s) is over; its reload comes at 5 s
    EXPECT_EQ(t.h.countLogged("Loading the interstitial ad."), 1);
    // At 3 s the first interstitial is spent and its timed reload is still 2 s away, so this
    // request has to take the other network. It also starts a load itself, which is why the count
    // is already 2 one frame later.
    t.m->ShowAdsFull();
    t.h.frame();
    EXPECT_EQ(onScreen(t.h), "video");
    EXPECT_EQ(t.h.countLogged("Loading the interstitial ad."), 2);
    t.h.seconds(0.5);
    EXPECT_TRUE(t.m->interstitialReady());
}

TEST(ShowAdsManager, EveryShowIsFollowedByAReload) {
    Manager t;
    t.m->ShowAdFullNow();
    // The checks at 4.9 s and 5.1 s bracket the reload, which must come at about 5 s and not when
    // the ad closes at 2 s.
    t.h.seconds(4.9);
    EXPECT_EQ(t.h.countLogged("Loading the interstitial ad."), 1);
    t.h.seconds(0.2);
    EXPECT_EQ(t.h.countLogged("Loading the interstitial ad."), 2);
    t.h.seconds(0.3);
    EXPECT_TRUE(t.m->interstitialReady());

    // The rewarded loads are compared with a count taken here, because setup has already logged
    // some of its own.
    int rewardedLoads = t.h.countLogged("Loading the rewarded ad.");
    t.m->ShowVideoGetCoin();
    t.h.seconds(2.5);
    EXPECT_EQ(t.h.countLogged("Loading the rewarded ad."), rewardedLoads + 1);
    t.h.seconds(0.3);
    EXPECT_TRUE(t.m->CheckShowRewardAds());

    // The second network's rewarded placement is spent by its show and loaded again.
    t.m->rewardedAd = nullptr;
    // With no rewarded ad left on the first network, the coin request falls through to the second
    // one.
    t.m->ShowVideoGetCoin();
    t.h.frame();
    EXPECT_EQ(onScreen(t.h), "rewardedVideo");
    // The video has just ended, so the flag is false because the placement is spent; 0.3 s later
    // the new load has set it again.
    t.h.seconds(2.1);
    EXPECT_FALSE(t.m->loadSecondVideoRewardSuccess);
    t.h.seconds(0.3);
    EXPECT_TRUE(t.m->loadSecondVideoRewardSuccess);
}

TEST(ShowAdsManager, WithNoInterstitialEverLoadedTheSecondVideoRequestSetsUpAgain) {
    Manager t("fail=load");
    EXPECT_TRUE(t.h.logged("interstitial ad failed to load an ad with error : "));
    EXPECT_FALSE(t.m->isCreateMobileFull);
    int loads = t.h.countLogged("Loading the interstitial ad.");
    t.m->ShowVideoSecond();
    t.h.frames(2);
    EXPECT_EQ(onScreen(t.h), "");
    EXPECT_EQ(t.h.countLogged("Loading the interstitial ad."), loads + 1);
    // This count is a total that includes the loads of the first setup, unlike the interstitial
    // count above, which is compared with its value before the request.
    EXPECT_EQ(t.h.countLogged("Loading the rewarded ad."), 4);
}

TEST(ShowAdsManager, InOctober2022NoVideoOfTheSecondNetworkIsShown) {
    // The clock must be fixed before the manager loads, because showSecondAble is already false
    // before any request is made.
    DateTime::FixedNow at(*DateTime::parse("10/15/2022 12:00:00"));
    Manager t;
    EXPECT_FALSE(t.m->showSecondAble);
    // Both ads of the first network are dropped, so only the second could answer either request.
    // Nothing may appear, and no coins may follow in the 3 s after, which is longer than a video
    // lasts.
    t.m->rewardedAd = nullptr;
    t.m->interstitialAd = nullptr;
    int before = storedCoins(t.h);
    t.m->ShowVideoGetCoin();
    t.m->ShowAdsFull();
    t.h.frames(2);
    EXPECT_EQ(onScreen(t.h), "");
    t.h.seconds(3);
    EXPECT_EQ(storedCoins(t.h), before);
}

// What happens to the player one second into the video.
enum class During { Nothing, ViewerClosesAt1s, SceneChange, Background, AskAgain };

TEST(ShowAdsManager, ACoinVideoPaysSixHundredOnceAndOnlyWhenWatchedToItsEnd) {
    struct Case {
        const char* name;
        const char* flag;
        bool secondNetwork;
        During during;
        // The change expected in the stored coins, not the final balance.
        int paid;
    };
    // A repeated callback must still pay 600 and not 1200, and a reward that arrives after the
    // close must not be lost. A video closed by the viewer, cut short, not shown or not filled
    // pays nothing, on whichever network the case covers.
    for (Case c : {Case{"watched", "", false, During::Nothing, 600},
                   Case{"closed by the viewer", "", false, During::ViewerClosesAt1s, 0},
                   Case{"closed early", "fail=early", false, During::Nothing, 0},
                   Case{"failed to show", "fail=show", false, During::Nothing, 0},
                   Case{"callbacks repeated", "fail=repeat", false, During::Nothing, 600},
                   Case{"reward after the close", "fail=late", false, During::Nothing, 600},
                   Case{"scene changed meanwhile", "", false, During::SceneChange, 600},
                   Case{"went to the background meanwhile", "", false, During::Background, 600},
                   Case{"asked again while showing", "", false, During::AskAgain, 600},
                   Case{"nothing filled", "fill=0", false, During::Nothing, 0},
                   Case{"second network watched", "", true, During::Nothing, 600},
                   Case{"second network skipped", "", true, During::ViewerClosesAt1s, 0},
                   Case{"second network repeated", "fail=repeat", true, During::Nothing, 600},
                   Case{"second network asked again", "", true, During::AskAgain, 600},
                   Case{"second network failed", "fail=show", true, During::Nothing, 0}}) {
        Manager t(c.flag);
        if (c.secondNetwork) t.m->rewardedAd = nullptr;
        int before = storedCoins(t.h);
        t.m->ShowVideoGetCoin();
        // One second is halfway through the 2 s video, so the event below lands while it is still
        // on screen.
        t.h.seconds(1);
        switch (c.during) {
        case During::Nothing: break;
        case During::ViewerClosesAt1s:
            t.h.tap(1220, 60);  // the panel's close button
            t.h.frames(2);
            EXPECT_EQ(onScreen(t.h), "") << c.name;
            break;
        case During::SceneChange: t.h.load("ads/Manager"); break;
        case During::Background:
            Device::enterBackground();
            t.h.frame();
            Device::enterForeground();
            break;
        case During::AskAgain: t.m->ShowVideoGetCoin(); break;
        }
        // Long enough for the second half of the video, its close and a late reward, and for
        // another video if the repeated request led to one.
        t.h.seconds(5);
        collectVideoCoins(t.h);
        EXPECT_EQ(storedCoins(t.h) - before, c.paid) << c.name;
        // The second wait catches a payment that arrives twice, which a single reading could miss.
        t.h.seconds(5);
        EXPECT_EQ(storedCoins(t.h) - before, c.paid) << c.name << ", later";
    }
}

TEST(AdNetworks, CallbacksComeBetweenFramesNeverInsideTheCall) {
    // Even with no latency the result must wait for the next frame, so callers can rely on their
    // own code finishing before a callback runs.
    AdsSettingsScope settings("latency=0");
    Harness h;
    ASSERT_TRUE(h.load("ads/Manager"));
    bool loaded = false;
    ads::InterstitialAd::load("unit", {}, [&](auto ad, auto) { loaded = ad != nullptr; });
    EXPECT_FALSE(loaded);
    h.frame();
    EXPECT_TRUE(loaded);

    std::shared_ptr<ads::RewardedAd> video;
    // Copying the shared pointer out keeps the ad alive after the callback has returned.
    ads::RewardedAd::load("unit", {}, [&](auto ad, auto) { video = ad; });
    h.frame();
    ASSERT_TRUE(video && video->canShowAd());
    int rewards = 0, closes = 0;
    video->onAdFullScreenContentClosed = [&] { ++closes; };
    video->show([&](const ads::Reward&) { ++rewards; });
    EXPECT_FALSE(video->canShowAd()) << "an ad is shown once";
    // At 1.9 s the 2 s video is still running and must not have paid; by 2.1 s the reward and the
    // close must each have come exactly once.
    h.seconds(1.9);
    EXPECT_EQ(rewards, 0);
    h.seconds(0.2);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 1);
}

TEST(ShowAdsManager, TheConnectionCheckOpensUnderTheCanvas) {
    Manager t;
    t.m->ShowPopupCheckInternet();
    t.h.frame();
    EXPECT_NE(t.h.find("Canvas/PopupCheckInternet(Clone)"), nullptr);
}

}  // namespace
}  // namespace gr::test
