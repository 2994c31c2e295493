#pragma once
// The simulated networks with short loads and ads (0.2 s, 2 s), set back to the
// defaults after each test, and what is on screen.
#include <gtest/gtest.h>

#include "menus/shop/PopupGetCoinSuccessVideo.hpp"
#include "platform/ads/AdLoop.hpp"
#include "platform/ads/AdSettings.hpp"
#include "support/Harness.hpp"

namespace gr::test {

struct AdsSettingsScope {
    ads::AdSettings saved = ads::AdSettings::current();
    explicit AdsSettingsScope(const std::string& flag = {}) {
        ads::AdSettings s;
        s.latency = 0.2;
        s.length = 2;
        std::string error;
        EXPECT_TRUE(ads::AdSettings::parseFlag(flag, s, error)) << error;
        ads::AdSettings::current() = s;
    }
    ~AdsSettingsScope() { ads::AdSettings::current() = saved; }
};

// What the ad panel shows ("Interstitial", "Rewarded video", a placement name), or "" when none.
inline std::string onScreen(Harness& h) {
    const ads::AdShow* s = ads::AdLoop::of(h.world()).current();
    return s ? s->format : "";
}

inline int storedCoins(Harness& h) { return h.store().getInt("coin"); }

// Taps away the popup that hands over a watched video's coins, if one is open.
inline void collectVideoCoins(Harness& h) {
    if (auto* p = h.get<PopupGetCoinSuccessVideo>("Canvas/PopupGetCoinVideoSuccess(Clone)")) p->ClickClose();
    h.frame();
}

}  // namespace gr::test
