// First-run defaults, the daily-gift day count, the single settings instance.
#include <gtest/gtest.h>

#include "core/MyConstan.hpp"
#include "core/SettingGame.hpp"
#include "core/TestData.hpp"
#include "core/Language.hpp"
#include "platform/DateTime.hpp"
#include "platform/i18n/LocalizationManager.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

// These tests start the settings from a chosen store and read back what was written and which
// gifts opened. SettingGame::instance is static and outlives a Harness, so the tests that load the
// start scene clear it first; otherwise an instance from an earlier test would still count as the
// current one. The language test needs no scene.
int gifts(Harness& h) {
    int n = 0;
    // Without a Canvas the inner loop ends at once and the count is 0.
    for (GameObject* c : {h.find("Canvas")})
        for (int i = 0; c && i < c->childCount(); ++i) n += c->child(i)->name == "GiftPopup(Clone)";
    return n;
}

TEST(Settings, AFreshStoreGetsItsDefaultsAndNoGift) {
    SettingGame::instance = nullptr;
    Harness h;
    ASSERT_TRUE(h.load("core/Start"));
    h.frame();
    Store& s = h.store();
    EXPECT_EQ(s.getInt(MyConstan::keyFish1), 1);
    for (int i = 1; i < 8; ++i) {
        // hasKey shows that the zero was really stored.
        EXPECT_TRUE(s.hasKey(MyConstan::keyFish(i)));
        EXPECT_EQ(s.getInt(MyConstan::keyFish(i)), 0);
    }
    EXPECT_TRUE(s.hasKey(MyConstan::keyFishIndexNow));
    EXPECT_EQ(s.getInt(MyConstan::keyNumberDayGift), 1);
    auto first = DateTime::parse(s.getString(MyConstan::keyDayLastPlay));
    ASSERT_TRUE(first);
    EXPECT_LE(DateTime::daysBetween(*first, DateTime::now()), 0);
    EXPECT_EQ(gifts(h), 0);
}

TEST(Settings, TwoDaysLaterTheGiftOpensOnceWhenSettingsStart) {
    SettingGame::instance = nullptr;
    Harness h;
    DateTime now = DateTime::now();
    // 2 × 86400 + 60 = 172860 seconds back, a minute past two full days, so the gap is not right
    // on the boundary.
    DateTime before = DateTime::fromSeconds(now.toSeconds() - 2 * 86400 - 60);
    // The store must be filled before the scene loads, because the day is checked when the
    // settings start.
    h.store().setString(MyConstan::keyDayLastPlay, before.toString());
    h.store().setInt(MyConstan::keyNumberDayGift, 1);
    ASSERT_TRUE(h.load("core/Start"));
    h.frame();
    EXPECT_EQ(gifts(h), 1);
    EXPECT_EQ(h.store().getString(MyConstan::keyDayLastPlay), before.toString());  // written once, never again
    // The same scene again: the kept instance does not check again, the copy goes.
    h.world().loadScene("core/Start");
    h.frames(2);
    EXPECT_EQ(h.world().findObjectsOfType<SettingGame>().size(), 1u);
    // The earlier gift went with the old canvas, so 0 means no second one opened.
    EXPECT_EQ(gifts(h), 0);
}

TEST(Settings, ResetAllThenARestartGivesTheFreshDefaults) {
    SettingGame::instance = nullptr;
    Harness h;
    ASSERT_TRUE(h.load("core/Start"));
    h.frame();
    h.store().setInt(MyConstan::KeyLevel, 12);
    auto* t = h.world().createObject("Dev")->addComponent<TestData>();
    t->UnlockAllLevel();
    EXPECT_EQ(h.store().getInt(MyConstan::KeyLevel), 40);
    t->ResetAll();
    // With the store empty, the values read below can only come from the new start.
    EXPECT_EQ(h.store().size(), 0u);
    // Were the old instance kept, the reloaded scene's copy would give way to it and the defaults
    // would not be written.
    SettingGame::instance = nullptr;  // a new run
    h.world().loadScene("core/Start");
    h.frames(2);
    EXPECT_EQ(h.store().getInt(MyConstan::keyFish1), 1);
    EXPECT_EQ(h.store().getInt(MyConstan::KeyLevel), 0);
}

TEST(Settings, StoredLanguageIndexSelectsItsCode) {
    Harness h;
    struct Case {
        int index;
        const char* code;
    };
    // Index 0 comes last, so zh-CN is the language that the rejected indexes below must leave in
    // place.
    for (Case c : {Case{3, "en"}, Case{11, "ms"}, Case{16, "th-TH"}, Case{0, "zh-CN"}}) {
        EXPECT_TRUE(applyLanguageIndex(c.index));
        EXPECT_EQ(LocalizationManager::instance().currentLanguage(), c.code);
    }
    EXPECT_FALSE(applyLanguageIndex(19));
    EXPECT_FALSE(applyLanguageIndex(-1));
    EXPECT_EQ(LocalizationManager::instance().currentLanguage(), "zh-CN");  // unchanged
}

}  // namespace
}  // namespace gr::test
