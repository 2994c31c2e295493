// House ads: one random picture past level 3, its close button, links through
// the URL service, the self-scrolling strip and the "QuangCao" scene.
#include <set>

#include "AdsFixture.hpp"
#include "ads/promo/BannerMyGames.hpp"
#include "ads/promo/MyAds.hpp"
#include "core/MyConstan.hpp"
#include "platform/Device.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"

namespace gr::test {
namespace {

// Screen pixels (top left) of a world point under the 10-unit-high camera at 1280x720.
Vec2 screenOf(float x, float y) { return {640 + x * 72, 360 - y * 72}; }

// Counts how many of the three house ads can be found, so a result of 2 or 3 would expose a pick
// that left several pictures up together.
int shownAds(Harness& h) {
    int n = 0;
    for (const char* ad : {"MyAds/Ad0", "MyAds/Ad1", "MyAds/Ad2"}) n += h.find(ad) != nullptr;
    return n;
}

TEST(MyAds, OneRandomHouseAdOnlyPastLevelThree) {
    std::set<std::string> picked;
    // Levels 3 and 4 sit on either side of the limit: 3 must still show nothing and 4 must show
    // one ad. Only the runs at 4 and 40 can add names to the set, twelve in all.
    for (int level : {0, 3, 4, 40})
        for (unsigned seed = 1; seed <= 6; ++seed) {
            Harness h({.storePath = {}, .seed = seed});
            // The level goes into the store before the scene is loaded, so the ads already find it
            // there when they start.
            h.store().setInt(MyConstan::KeyLevel, level);
            ASSERT_TRUE(h.load("ads/Promo"));
            h.frame();
            EXPECT_EQ(shownAds(h), level > 3 ? 1 : 0) << "level " << level;
            for (const char* ad : {"MyAds/Ad0", "MyAds/Ad1", "MyAds/Ad2"})
                if (h.find(ad)) picked.insert(ad);
        }
    EXPECT_GE(picked.size(), 2u) << "the pick is random";
}

TEST(ImageAd, TheCloseButtonHidesTheAdAndThePictureOpensItsLink) {
    Harness h;
    h.store().setInt(MyConstan::KeyLevel, 10);
    ASSERT_TRUE(h.load("ads/Promo"));
    h.frame();
    GameObject* ad = nullptr;
    for (const char* name : {"MyAds/Ad0", "MyAds/Ad1", "MyAds/Ad2"})
        if (!ad) ad = h.find(name);
    ASSERT_NE(ad, nullptr);
    // World (2.75, 2.0) becomes pixel (640 + 198, 360 - 144) = (838, 216), since y grows downwards
    // on the screen.
    Vec2 close = screenOf(2.75f, 2.0f);
    h.tap(close.x, close.y);
    h.frames(2);
    EXPECT_FALSE(ad->activeSelf());
    EXPECT_TRUE(Device::openedURLs().empty());

    // The close tap has hidden the ad, so the same object is switched back on before its picture
    // is tapped.
    ad->setActive(true);
    h.frame();
    Vec2 picture = screenOf(0, 0.3f);
    h.tap(picture.x, picture.y);
    h.frames(2);
    ASSERT_EQ(Device::openedURLs().size(), 1u);
    // rfind with start position 0 can match only at the front, so a result of 0 means that the
    // link begins with this prefix.
    EXPECT_EQ(Device::openedURLs()[0].rfind("market://details?id=", 0), 0u);
    // The tap uses up the picture alone: it can no longer be found, while the ad object around it
    // stays active.
    EXPECT_FALSE(h.find(ad->path() + "/Picture"));
    EXPECT_TRUE(ad->activeSelf());
}

TEST(BannerMyGames, TheStripScrollsToOneEndAndBack) {
    Harness h;
    ASSERT_TRUE(h.load("ads/Promo"));
    h.frame();
    auto* strip = h.get<BannerMyGames>("Canvas/Strip");
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(h.find("Canvas/Strip/Banner"));
    EXPECT_TRUE(strip->up) << "it starts at the right end and turns";
    float start = strip->value;
    h.frames(100);
    // While up is true the value falls by one step per frame; the tolerance allows for float
    // rounding over 100 subtractions.
    EXPECT_NEAR(strip->value, start - 100 * BannerMyGames::step, 1e-4);
    EXPECT_NEAR(strip->scrollbar->horizontalNormalizedPosition(), strip->value, 0.02);
    // Placing the value just above the low end brings the turn within three frames instead of a
    // whole scroll.
    strip->value = 0.0008f;
    h.frames(3);
    EXPECT_FALSE(strip->up);
    float low = strip->value;
    h.frames(10);
    EXPECT_GT(strip->value, low);
    EXPECT_EQ(h.get<Text>("Canvas/Strip/Viewport/Content/Item1/Name")->text, "Bubble Lagoon");
}

TEST(QuangCao, TheSceneLoadsCleanAndACardOpensItsStorePage) {
    Harness h;
    ASSERT_TRUE(h.load("QuangCao"));
    h.seconds(0.5);
    // The streamed front() is evaluated only when the check fails, so it is not called on an empty
    // list.
    EXPECT_TRUE(h.errors().empty()) << h.errors().front();
    Vec2 card = screenOf(-5.3f, 0.9f);
    h.tap(card.x, card.y);
    h.frames(2);
    ASSERT_EQ(Device::openedURLs().size(), 1u);
    EXPECT_EQ(Device::openedURLs()[0], "market://details?id=com.gulpreef.reefdash");
}

}  // namespace
}  // namespace gr::test
