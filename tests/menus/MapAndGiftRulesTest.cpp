// The rules of the level map, the background and fish choice and the daily gift,
// as a player meets them on the real scenes and popups.
#include <gtest/gtest.h>

#include "WalletFixture.hpp"
#include "core/Backgrounds.hpp"
#include "core/HealthScript.hpp"
#include "core/PlaytestBot.hpp"
#include "menus/map/ButtonChooseScene.hpp"
#include "menus/map/MenuMapLevel.hpp"
#include "menus/map/PopupChooseFish.hpp"
#include "menus/shop/ItemGiftPopup.hpp"
#include "platform/DateTime.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace gr::test {
namespace {

// Runs the real map, level and gift scenes through WalletScene and compares them with the stored
// progress. A test seeds the store first and loads a scene after that, because the checks are
// about what the scene makes of those values as it starts. It then taps widgets by path or calls a
// menu method, and reads back the store, the coins, the active scene and the widgets. The gift
// tests that depend on the date also pin the clock before the scene is built. Path helpers turn
// level numbers, fish indices and gift names into widget paths.
std::string levelPath(int n) { return "Canvas/Levels/Level" + std::to_string(n); }

// ------------------------------------------------------------------ map locks

TEST(MapRules, LocksFollowTheStoredLevel) {
    // The last two rows fix the upper end: stored 40 and stored 41 must look the same on the map,
    // with no lock left and level 40 as the current one.
    struct Case {
        int stored;   // -1: a fresh store
        int playable; // highest level without a lock
    } cases[] = {{-1, 1}, {7, 7}, {40, 40}, {41, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored level " + std::to_string(c.stored));
        WalletScene s;
        if (c.stored >= 0) s.store().setInt(MyConstan::KeyLevel, c.stored);
        ASSERT_TRUE(s.load("MapLoading2"));
        // The load itself writes 1 into a fresh store, while a value past the last level, such as
        // 41, is left as it was.
        EXPECT_EQ(s.store().getInt(MyConstan::KeyLevel), c.stored < 0 ? 1 : c.stored);
        for (int n = 1; n <= 40; ++n) {
            // With 7 stored, levels 1 to 7 have no lock, 8 to 40 have one, and the Current mark is
            // on 7 alone.
            EXPECT_EQ(s.active(levelPath(n) + "/Lock"), n > c.playable) << "level " << n;
            EXPECT_EQ(s.active(levelPath(n) + "/Current"), n == c.playable) << "level " << n;
            EXPECT_EQ(s.get<Text>(levelPath(n) + "/Label")->text, std::to_string(n));
        }
    }
}

// With 7 stored, level 8 is the first locked one. Tapping it must leave the map scene in place and
// open the popup, and closing the popup must leave the map usable, which the tap on level 7 then
// proves.
TEST(MapRules, AnOpenLevelStartsAndALockedOneOffersTheUnlock) {
    WalletScene s;
    s.store().setInt(MyConstan::KeyLevel, 7);
    ASSERT_TRUE(s.load("MapLoading2"));
    s.tapWidget(levelPath(8));
    EXPECT_EQ(s.world().activeSceneName(), "MapLoading2");
    EXPECT_TRUE(s.active("Canvas/PopupUnlock"));
    s.tapWidget("Canvas/PopupUnlock/Panel/BtClose");
    EXPECT_FALSE(s.active("Canvas/PopupUnlock"));
    s.tapWidget(levelPath(7));
    EXPECT_EQ(s.world().activeSceneName(), "Level7");
}

// ------------------------------------------------------------------ unlock price

TEST(MapRules, UnlockingTheNextLevelCostsAThousandAndStopsAtForty) {
    // The rows sit on the edges of the rule. Exactly 1000 coins is enough and leaves 0, and 999
    // changes nothing. Going from 39 to 40 costs 1000 of the 5000. At 40 or 41 there is nothing
    // more to buy, so no coins may be taken and the map stays open.
    struct Case {
        int coins, level;
        int coinsAfter, levelAfter;
        const char* scene;
    } cases[] = {
        {1000, 7, 0, 8, "Level8"},
        {999, 7, 999, 7, "MapLoading2"},
        {5000, 39, 4000, 40, "Level40"},
        {5000, 40, 5000, 40, "MapLoading2"},
        {5000, 41, 5000, 41, "MapLoading2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, level " + std::to_string(c.level));
        WalletScene s;
        s.store().setInt(MyConstan::Key_Coin, c.coins);
        s.store().setInt(MyConstan::KeyLevel, c.level);
        ASSERT_TRUE(s.load("MapLoading2"));
        // Called directly instead of through the popup, whose unlock button is inactive at 999
        // coins. The method has to refuse on its own.
        s.get<MenuMapLevel>("MenuMapLevel")->UnlockNextLevel();
        s.h.frames(2);
        EXPECT_EQ(s.coins(), c.coinsAfter);
        EXPECT_EQ(s.store().getInt(MyConstan::KeyLevel), c.levelAfter);
        EXPECT_EQ(s.world().activeSceneName(), c.scene);
    }
}

TEST(MapRules, TheUnlockPopupSaysWhetherTheWalletCanPay) {
    // 999 and 1000 are the two sides of the price, so a comparison that is off by one fails on one
    // of them.
    for (int coins : {999, 1000}) {
        WalletScene s;
        s.store().setInt(MyConstan::Key_Coin, coins);
        ASSERT_TRUE(s.load("MapLoading2"));
        s.tapWidget("Canvas/BtUnlock");
        ASSERT_TRUE(s.active("Canvas/PopupUnlock"));
        const std::string text = s.get<Text>("Canvas/PopupUnlock/Panel/Text")->text;
        EXPECT_EQ(text, coins >= 1000 ? "Unlock the next level for 1000 coins?"
                                      : "Not enough coins! You need 1000 coins to unlock the next level.");
        EXPECT_EQ(s.active("Canvas/PopupUnlock/Panel/BtUnlockNextLevel"), coins >= 1000);
    }
}

TEST(MapRules, TheBalanceOnTheMapFollowsTheWallet) {
    WalletScene s;
    ASSERT_TRUE(s.load("MapLoading2"));
    // 600 is the balance a fresh store starts with, and other tests here rely on it too.
    EXPECT_EQ(s.get<Text>("Canvas/Coins/TextYourCoin")->text, "600");
    EXPECT_EQ(s.get<Text>("Canvas/BtVideo/TextCoinVideo")->text, "+600");
    EXPECT_EQ(s.get<Text>("Canvas/BtShare/TextCoinShare")->text, "+500");
    // UpdateCoin takes a change, not a new balance: 600 + 150 gives the 750 expected below. The
    // label is read only after 0.6 seconds, so it need not jump there at once.
    CoinManager::instance->UpdateCoin(150);
    s.h.seconds(0.6);
    EXPECT_EQ(s.get<Text>("Canvas/Coins/TextYourCoin")->text, "750");
}

// ------------------------------------------------------------------ background choice

// The index of the one background the level shows, -1 when not exactly one.
int shownBackground(WalletScene& s) {
    // Empty slots in the list are skipped. Each active background overwrites the index and raises
    // the count, so with two active the index would be just the last one, and the count turns that
    // into -1.
    auto* bgs = s.world().findObjectOfType<Backgrounds>();
    if (!bgs) return -1;
    int shown = -1, n = 0;
    for (int i = 0; i < int(bgs->bgs.size()); ++i)
        if (bgs->bgs[i] && bgs->bgs[i]->activeSelf()) shown = i, ++n;
    return n == 1 ? shown : -1;
}

// The choice must survive a scene load within one run but not a restart. The inner block destroys
// the first WalletScene before the second is built, which stands for the restart, and index 0 is
// then shown again.
TEST(MapRules, TheChosenBackgroundIsLitAndShownInTheLevelForThisRunOnly) {
    {
        WalletScene s;
        ASSERT_TRUE(s.load("MapLoading2"));
        s.tapWidget("Canvas/BtBackground");
        ASSERT_TRUE(s.active("Canvas/PanelChooseScene"));
        const std::string panel = "Canvas/PanelChooseScene/Panel/";
        EXPECT_TRUE(s.active(panel + "Bg1/Select"));
        s.tapWidget(panel + "Bg5");
        for (int i = 1; i <= 9; ++i) EXPECT_EQ(s.active(panel + "Bg" + std::to_string(i) + "/Select"), i == 5) << i;
        // Widget names count from 1 and the manager's index from 0, so Bg5 is index 4.
        EXPECT_EQ(BackgroundManager::instance->indexBgNow, 4);
        s.tapWidget(panel + "BtNext");
        EXPECT_FALSE(s.active("Canvas/PanelChooseScene"));
        ASSERT_TRUE(s.load("Level1"));
        EXPECT_EQ(shownBackground(s), 4);
    }
    WalletScene restarted;
    ASSERT_TRUE(restarted.load("Level1"));
    EXPECT_EQ(shownBackground(restarted), 0);
}

// ------------------------------------------------------------------ the way into the map

TEST(MapRules, TheSeaButtonsOfTheWayInLeadToTheMapOrQuit) {
    {
        // Each button gets a scene of its own, since tapping Map leaves MapLoading1 and there
        // would be no Quit sprite to tap afterwards.
        WalletScene s;
        ASSERT_TRUE(s.load("MapLoading1"));
        s.tapSprite("Map");
        EXPECT_EQ(s.world().activeSceneName(), "MapLoading2");
    }
    WalletScene s;
    ASSERT_TRUE(s.load("MapLoading1"));
    s.tapSprite("Quit");
    EXPECT_TRUE(s.world().quitRequested());
}

// ------------------------------------------------------------------ fish choice

constexpr const char* kChooser = "Canvas/PopupChooseFish";
// Takes the index from 0, as pricesFish and keyFishIndexNow use it, and gives the widget name from
// 1: index 2 becomes Fish3. The store keys and player names are numbered the same way, except that
// the first player object is plain "FishPlayer".
std::string fishCard(int index) { return std::string(kChooser) + "/Panel/Fish" + std::to_string(index + 1); }

TEST(FishChoice, AFreshStoreOwnsTheFirstFishOnlyAndShowsThePrices) {
    WalletScene s;
    ASSERT_TRUE(s.load("Level1"));
    auto* chooser = s.get<PopupChooseFish>(kChooser);
    ASSERT_TRUE(chooser);
    // Fatal on purpose: the loop below indexes pricesFish from 0 to 7.
    ASSERT_EQ(chooser->pricesFish.size(), 8u);
    EXPECT_EQ(s.store().getInt(MyConstan::keyFish1), 1);
    EXPECT_EQ(s.store().getInt(MyConstan::keyFishIndexNow), 0);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("fish " + std::to_string(i));
        EXPECT_EQ(s.active(fishCard(i) + "/Lock"), i != 0);
        // An owned fish shows "Play" where the others show their price as a bare number.
        EXPECT_EQ(s.get<Text>(fishCard(i) + "/Bt/Price")->text, i == 0 ? "Play" : std::to_string(chooser->pricesFish[i]));
    }
    EXPECT_EQ(s.world().findWithTag(MyConstan::TagPlayer)->name, "FishPlayer");
}

TEST(FishChoice, BuyingWithExactlyThePriceLeavesNothingAndKeepsTheFish) {
    WalletScene s;
    ASSERT_TRUE(s.load("Level25"));  // a level whose fish starts at size level 3
    const int price = s.get<PopupChooseFish>(kChooser)->pricesFish[2];
    // Passing the difference brings the balance to exactly the price, whatever the wallet held
    // before; the change is negative if it held more.
    CoinManager::instance->UpdateCoin(price - s.coins());
    s.tapWidget(fishCard(2) + "/Bt");
    EXPECT_EQ(s.coins(), 0);
    EXPECT_EQ(s.store().getInt(MyConstan::keyFish3), 1);
    EXPECT_EQ(s.store().getInt(MyConstan::keyFishIndexNow), 2);
    EXPECT_FALSE(s.active(kChooser));
    // Looked up after the purchase, because buying puts another fish in the water as the player.
    GameObject* player = s.world().findWithTag(MyConstan::TagPlayer);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->name, "FishPlayer3");
    // It plays the level at the level's sizes, and the edible-fish hint rides on it.
    EXPECT_EQ(player->getComponent<HealthScript>()->level, 3);
    EXPECT_TRUE(player->transform().find("popUpFishEatAble"));

    // The next level starts with that fish in the water and shows it as owned.
    ASSERT_TRUE(s.load("Level2"));
    // The chosen fish is in the water right after the load, without a tap in the chooser.
    EXPECT_EQ(s.world().findWithTag(MyConstan::TagPlayer)->name, "FishPlayer3");
    EXPECT_FALSE(s.active(fishCard(2) + "/Lock"));
    EXPECT_EQ(s.get<Text>(fishCard(2) + "/Bt/Price")->text, "Play");
}

// Covers both ways out of the chooser for a player who owns fish 5 and last used it. Closing keeps
// FishPlayer5, and picking the first fish, owned from the start, swaps the player and leaves the
// 600 coins alone.
TEST(FishChoice, AnOwnedFishIsFreeAndCloseKeepsTheLastOne) {
    WalletScene s;
    s.store().setInt(MyConstan::keyFish5, 1);
    s.store().setInt(MyConstan::keyFishIndexNow, 4);
    ASSERT_TRUE(s.load("Level1"));
    EXPECT_EQ(s.world().findWithTag(MyConstan::TagPlayer)->name, "FishPlayer5");
    s.tapWidget(std::string(kChooser) + "/Panel/BtClose");
    EXPECT_FALSE(s.active(kChooser));
    EXPECT_EQ(s.world().findWithTag(MyConstan::TagPlayer)->name, "FishPlayer5");
    // Exactly one object may carry the player tag, or findWithTag could return the wrong fish. The
    // same check after the swap below shows that the old fish is gone.
    EXPECT_EQ(s.world().findAllWithTag(MyConstan::TagPlayer).size(), 1u);

    ASSERT_TRUE(s.load("Level1"));
    s.tapWidget(fishCard(0) + "/Bt");
    EXPECT_EQ(s.coins(), 600);
    EXPECT_EQ(s.store().getInt(MyConstan::keyFishIndexNow), 0);
    EXPECT_EQ(s.world().findWithTag(MyConstan::TagPlayer)->name, "FishPlayer");
    EXPECT_EQ(s.world().findAllWithTag(MyConstan::TagPlayer).size(), 1u);
}

// ------------------------------------------------------------------ daily gift

std::string giftPath(const std::string& item) { return "Canvas/GiftPopup(Clone)/Panel/" + item; }

// What a player can see of one gift. A gift that is not yet due is neither clickable nor claimed,
// so the two flags are not opposites.
struct GiftLook {
    std::string label;
    float fill;
    bool clickable, claimed;
};

// Clickable needs the button enabled and its object active. Claimed means that both the button and
// the lock are hidden. If the gift is missing, the failure is recorded and an empty look is
// returned, so the caller's checks go on without touching a null pointer.
GiftLook look(WalletScene& s, const std::string& item) {
    auto* g = s.get<ItemGiftPopup>(giftPath(item));
    EXPECT_TRUE(g) << item;
    if (!g) return {};
    return {g->textButton->text, g->imageFull->fillAmount, g->button->enabled() && g->button->gameObject()->activeSelf(),
            !g->button->gameObject()->activeSelf() && !g->imageLock->gameObject()->activeSelf()};
}

// Needs a loaded scene, since it goes through SettingGame::instance. The 0.4 seconds let the popup
// open before anything in it is read or tapped.
void openGift(WalletScene& s) {
    SettingGame::instance->OpenPopupGift();
    s.h.seconds(0.4);
}

TEST(DailyGift, FishGiftsFollowTheLevelReached) {
    // Before a gift is due, the label is level/needed and the fill is the same fraction: level 7
    // of 10 gives "7/10" and 0.7. Once it is reached the label is "Claim". The fill stops at 1, as
    // level 41 shows for a gift that needs 30.
    struct Case {
        int level;
        const char* item;
        const char* label;
        float fill;
        bool clickable;
    } cases[] = {
        {7, "GiftFish1", "Claim", 1.0f, true},   {7, "GiftFish2", "7/10", 0.7f, false},
        {14, "GiftFish3", "14/15", 14 / 15.0f, false}, {25, "GiftFish4", "Claim", 1.0f, true},
        {29, "GiftFish5", "29/30", 29 / 30.0f, false}, {41, "GiftFish5", "Claim", 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " at level " + std::to_string(c.level));
        WalletScene s;
        s.store().setInt(MyConstan::KeyLevel, c.level);
        ASSERT_TRUE(s.load("MapLoading2"));
        openGift(s);
        GiftLook l = look(s, c.item);
        EXPECT_EQ(l.label, c.label);
        EXPECT_NEAR(l.fill, c.fill, 1e-4);
        EXPECT_EQ(l.clickable, c.clickable);
        EXPECT_FALSE(l.claimed);
    }
}

TEST(DailyGift, BackgroundGiftsFollowTheDaysPlayed) {
    // Read once, so that every case counts from the same instant.
    DateTime first = DateTime::now();
    // The label counts the first day as 1: 0 days passed shows "1/2", and 1 day passed shows "2/3"
    // on the second gift. With the clock set back two days the count is -2 and the label "-1/2",
    // and the gift stays locked.
    struct Case {
        int days;
        const char* item;
        const char* label;
        bool clickable;
    } cases[] = {{0, "GiftScreen1", "1/2", false}, {1, "GiftScreen1", "Claim", true}, {1, "GiftScreen2", "2/3", false},
                 {6, "GiftScreen6", "Claim", true}, {-2, "GiftScreen1", "-1/2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " on day " + std::to_string(c.days));
        // The extra minute moves the clock just past the whole number of days, away from zero in
        // both directions. For -2 that is two days and a minute back, which must still count as -2
        // and not -3.
        DateTime::FixedNow clock(first.addDays(c.days).addSeconds(c.days < 0 ? -60 : 60));
        WalletScene s;
        s.store().setString(MyConstan::keyDayLastPlay, first.toString());
        s.store().setInt(MyConstan::keyNumberDayGift, 99);  // no gift on its own at the start
        ASSERT_TRUE(s.load("MapLoading2"));
        openGift(s);
        GiftLook l = look(s, c.item);
        EXPECT_EQ(l.label, c.label);
        EXPECT_EQ(l.clickable, c.clickable);
        // The 99 seeded above has been replaced by the real day count.
        EXPECT_EQ(s.store().getInt(MyConstan::keyNumberDayGift), c.days);
        if (c.days == 0) {
            EXPECT_NEAR(l.fill, 0.5f, 1e-4);
        }
    }
}

TEST(DailyGift, ClaimingUnlocksTheBackgroundAndStaysClaimed) {
    DateTime first = DateTime::now();
    DateTime::FixedNow clock(first.addDays(3).addSeconds(60));
    WalletScene s;
    s.store().setString(MyConstan::keyDayLastPlay, first.toString());
    // Equal to the day count under the pinned clock, so this is a day already recorded and not a
    // new one.
    s.store().setInt(MyConstan::keyNumberDayGift, 3);
    ASSERT_TRUE(s.load("MapLoading2"));
    openGift(s);
    s.tapWidget(giftPath("GiftScreen3/Button"));
    // The numbers are one apart: GiftScreen3 unlocks keyScene4, and GiftScreen4 would unlock
    // keyScene5.
    EXPECT_EQ(s.store().getInt(MyConstan::keyScene4), 1);
    EXPECT_TRUE(s.active(giftPath("GiftScreen3/Effect")));
    // Not yet due: a direct click gives nothing.
    s.get<ItemGiftPopup>(giftPath("GiftScreen4"))->ClickButton();
    EXPECT_EQ(s.store().getInt(MyConstan::keyScene5), 0);

    // A second load builds the popup anew, so the claimed look has to come from the store and not
    // from the widgets just tapped.
    ASSERT_TRUE(s.load("MapLoading2"));
    openGift(s);
    EXPECT_TRUE(look(s, "GiftScreen3").claimed);
    EXPECT_EQ(s.get<Image>(giftPath("GiftScreen3"))->color.r, 1.0f);
}

// Plays a whole level with the bot instead of setting the result. Winning level 9 while 9 is the
// newest raises the stored level to 10, which is what GiftFish2 needs. The popup must come up by
// itself, so openGift is not called.
TEST(DailyGift, WinningLevelNineAsTheNewestOpensTheGiftWithTheNewFishToClaim) {
    WalletScene s;
    s.store().setInt(MyConstan::KeyLevel, 9);
    s.store().setInt(MyConstan::Key_TypeController, MyConstan::Value_TypeController_Touch);
    ASSERT_TRUE(s.load("Level9"));
    PlaytestBot bot(s.world(), 300);
    while (bot.beforeFrame()) s.h.frame();
    ASSERT_TRUE(bot.result().won) << bot.result().line();
    s.h.seconds(8);
    EXPECT_EQ(s.store().getInt(MyConstan::KeyLevel), 10);
    ASSERT_TRUE(s.active(giftPath("GiftFish2")));
    GiftLook l = look(s, "GiftFish2");
    EXPECT_EQ(l.label, "Claim");
    EXPECT_TRUE(l.clickable);
}

// Several starts share one settings file, so what one run stores decides what the next one does.
TEST(DailyGift, OpensByItselfOnceOnANewDayFromTheSecondDay) {
    DateTime first = DateTime::now();
    auto gifts = [](WalletScene& s) {
        // Counts the popups directly under the Canvas; without a Canvas the loop does not run and
        // the result is 0.
        GameObject* c = s.object("Canvas");
        int n = 0;
        for (int i = 0; c && i < c->childCount(); ++i) n += c->child(i)->name == "GiftPopup(Clone)";
        return n;
    };
    TempDir dir;
    const std::string path = dir.file("settings.db");
    {
        // This block only records the first day of play, and it closes the scene before the runs
        // below open the same file.
        WalletScene s(path);
        s.store().setString(MyConstan::keyDayLastPlay, first.toString());
        s.h.frame();
    }
    // Day 1 is too early, day 2 opens the popup, a second start on day 2 does not, and day 3 opens
    // it again.
    struct Run {
        int day, popups;
    } runs[] = {{1, 0}, {2, 1}, {2, 0}, {3, 1}};
    for (const Run& r : runs) {
        SCOPED_TRACE("a start on day " + std::to_string(r.day));
        // Declared before the scene so that the clock is pinned while the scene is built and until
        // after it is destroyed.
        DateTime::FixedNow clock(first.addDays(r.day).addSeconds(60));
        WalletScene s(path);
        ASSERT_TRUE(s.load("MapLoading2"));
        EXPECT_EQ(gifts(s), r.popups);
        s.h.seconds(0.5);
    }
}

}  // namespace
}  // namespace gr::test
