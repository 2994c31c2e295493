// The app-open ad on a return to the foreground, only while the loaded ad is
// younger than ten minutes on the device clock.
#include "AdsFixture.hpp"
#include "ads/OpenAppMobile.hpp"
#include "platform/DateTime.hpp"
#include "platform/Device.hpp"

namespace gr::test {
namespace {

// The member order matters: the clock is fixed and the ad settings are applied before the harness
// exists, and destruction runs the other way, so the harness goes first while both are still in
// force.
struct AppOpen {
    DateTime::FixedNow clock{*DateTime::parse("12/24/2026 09:00:00")};
    AdsSettingsScope settings;
    Harness h;
    explicit AppOpen(const std::string& flag = {}) : settings(flag) {
        EXPECT_TRUE(h.load("ads/Manager"));
        h.seconds(1);
    }
    void backAfter(int minutes) {
        Device::enterBackground();
        h.frame();
        // The clock moves while the app is in the background, after a frame has let that change be
        // handled. An argument of 9 advances it by 540 and 11 by 660, on either side of the 600
        // limit.
        clock.advance(minutes * 60LL);
        Device::enterForeground();
        h.frames(2);
    }
};

TEST(OpenAppMobile, ShownOnForegroundOnlyWhileTheAdIsYoungerThanTenMinutes) {
    for (int minutes : {0, 9, 11, 30}) {
        AppOpen t;
        t.backAfter(minutes);
        EXPECT_TRUE(t.h.logged("App State changed to : Foreground"));
        EXPECT_EQ(onScreen(t.h), minutes < 10 ? "App open ad" : "") << minutes;
        EXPECT_EQ(t.h.logged("App open ad is not ready yet."), minutes >= 10) << minutes;
    }
}

TEST(OpenAppMobile, GoingToTheBackgroundShowsNothing) {
    AppOpen t;
    Device::enterBackground();
    t.h.frames(3);
    EXPECT_TRUE(t.h.logged("App State changed to : Background"));
    EXPECT_EQ(onScreen(t.h), "");
    EXPECT_FALSE(t.h.logged("Showing app open ad."));
}

TEST(OpenAppMobile, ClosingTheAdLoadsTheNextOneAtOnce) {
    AppOpen t;
    t.backAfter(1);
    ASSERT_EQ(onScreen(t.h), "App open ad");
    EXPECT_EQ(t.h.countLogged("Loading app open ad."), 1);
    // The load count goes from 1 to 2 within this stretch, so the close itself starts the next
    // load. The 0.3 s below lets that load finish before the app leaves again.
    t.h.seconds(2.1);  // the ad runs its 2 s and closes
    EXPECT_TRUE(t.h.logged("App open ad full screen content closed."));
    EXPECT_EQ(t.h.countLogged("Loading app open ad."), 2);
    t.h.seconds(0.3);
    t.backAfter(1);
    EXPECT_EQ(onScreen(t.h), "App open ad") << "the fresh ad serves the next return";
}

TEST(OpenAppMobile, AFailedLoadLeavesNoAdForTheRun) {
    AppOpen t("fill=0");
    EXPECT_TRUE(t.h.logged("App open ad failed to load an ad with error : No fill"));
    // Filling is switched back on after the failed load, so a retry would now succeed. The count
    // staying at 1 shows that the return to the foreground does not start one.
    ads::AdSettings::current().fill = 1;
    t.backAfter(1);
    EXPECT_EQ(onScreen(t.h), "");
    EXPECT_EQ(t.h.countLogged("Loading app open ad."), 1);
}

}  // namespace
}  // namespace gr::test
