// The level controller: doubled target, the end check, win, lose, stored progress.
#include "CoreFixture.hpp"
#include "ads/AdsFixture.hpp"
#include "content/TienCaScript.hpp"
#include "core/SettingGame.hpp"
#include "menus/endscreens/MenuGameCompleteScript.hpp"
#include "menus/shop/CoinManager.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/ui/PopupOpener.hpp"

namespace gr::test {
namespace {

using Controller = Arena;

// The tests bring a level to its end by writing the player's lives and scores, then wait for the
// controller's check, which runs every 0.2 s, and read its flags, the popups and the stored
// progress. Lives decide the way to a win: with all three the mermaid swims first, with fewer the
// next check wins, so tests that want a plain win lower the lives. Losing leads to a continue
// offer or the game-over screen. The second fixture adds ads, a wallet and the complete screen to
// follow what happens in the seconds after a win.
TEST_F(Controller, TheTargetIsDoubledWhenTheLevelStarts) {
    EXPECT_EQ(gm->maxScores, 600);
    EXPECT_EQ(gm->maxLevel, 80);
}

TEST_F(Controller, WithALifeLostTheNextCheckWins) {
    h.store().setInt(MyConstan::KeyLevel, 1);
    player->lifes = 2;
    player->scores = 600;
    h.seconds(0.25);  // a check every 0.2 s
    EXPECT_TRUE(gm->endGame);
    EXPECT_FALSE(gm->isTienCa);
    EXPECT_EQ(h.store().getInt(MyConstan::KeyLevel), 2);
    EXPECT_EQ(h.store().getInt(MyConstan::Key_Score), 600);
    EXPECT_FALSE(h.find("Mermaid"));
}

TEST_F(Controller, WithAllThreeLivesTheMermaidSwimsFirst) {
    player->scores = 600;
    h.seconds(0.25);
    EXPECT_FALSE(gm->endGame);
    EXPECT_TRUE(gm->isTienCa);
    GameObject* mermaid = h.find("Mermaid");
    ASSERT_NE(mermaid, nullptr);
    // She swims from x = -9 at 4 units per second; the win comes once she is past maxX - 1 = 8.
    double start = h.world().time.time();
    // The swim takes 17 / 4 = 4.25 s; the 6 s limit makes a win that never comes fail the test
    // instead of hanging it.
    while (!gm->endGame && h.world().time.time() - start < 6) {
        float xBefore = mermaid->transform().position().x;
        h.frame();
        if (!gm->endGame) {
            // She can pass 8 by what she swims between two checks, 4 × 0.2 = 0.8, and 0.1 is left
            // for the frame.
            EXPECT_LT(xBefore, 8.0f + 4 * 0.2f + 0.1f);
        }
    }
    EXPECT_TRUE(gm->endGame);
    // The clock was read up to 0.25 s after she set off, so that much is taken off the 4.25 s.
    EXPECT_GE(h.world().time.time() - start, 17.0 / 4 - 0.25);
    EXPECT_GE(mermaid->transform().position().x, 8.0f);
}

TEST_F(Controller, LevelAdvancesOnlyWhenTheNewestLevelIsWonAndOnlyOnce) {
    struct Case {
        int level, stored, expectStored;
    };
    // Progress moves on only when the level played equals the stored one: 7 with 7 stored gives 8,
    // while 7 with 8 stored, or 3 with 10, changes nothing.
    for (Case c : {Case{7, 7, 8}, Case{7, 8, 8}, Case{40, 40, 41}, Case{3, 10, 10}}) {
        Harness hh;
        ASSERT_TRUE(hh.load("core/Arena"));
        hh.frame();
        auto* g = GameManager::find(hh.world());
        g->level = c.level;
        hh.store().setInt(MyConstan::KeyLevel, c.stored);
        hh.store().setInt(MyConstan::Key_Score, 1000);
        auto* p = hh.world().findWithTag("Player")->getComponent<HealthScript>();
        p->lifes = 1;
        p->scores = 650;
        hh.seconds(0.5);
        EXPECT_EQ(hh.store().getInt(MyConstan::KeyLevel), c.expectStored) << c.level << " " << c.stored;
        // The score is added to the stored total whether or not the level advances: 1000 + 650.
        EXPECT_EQ(hh.store().getInt(MyConstan::Key_Score), 1650);
        hh.seconds(1);  // more checks: nothing more is stored
        EXPECT_EQ(hh.store().getInt(MyConstan::KeyLevel), c.expectStored);
        EXPECT_EQ(hh.store().getInt(MyConstan::Key_Score), 1650);
    }
}

TEST_F(Controller, LosingOffersTheContinueWhileOffersAreLeft) {
    GameObject* offer = h.world().createObject("ContinueOffer");
    offer->setActive(false);
    gm->popupShowAdGetLife = offer;
    GameObject* over = h.world().createObject("GameOver");
    over->setActive(false);
    gm->popUpGameOver = over;
    player->lifes = 0;
    h.seconds(0.25);
    // An offer is used up when it is shown, not when it is accepted: the count goes to 1 at the
    // first loss and to 0 at the second.
    EXPECT_EQ(gm->numberGetLife, 1);
    EXPECT_TRUE(offer->activeSelf());
    EXPECT_FALSE(over->activeSelf());
    // The ad layer ends the level; a continue gives it back to the end checks.
    gm->endGame = true;
    // Besides the life, a continue hides the offer, clears endGame so that the checks go on, and
    // renews the protection, so the player is not bitten again at once.
    gm->AddLife();
    EXPECT_EQ(player->lifes, 1);
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_FALSE(gm->endGame);
    EXPECT_EQ(player->timeLifeDelayNow, player->timeLifeDelay);
    // The next loss meets the last offer, the one after it the game-over screen.
    player->lifes = 0;
    h.seconds(0.2);  // one end check: the ad layer would end the level at once
    EXPECT_TRUE(offer->activeSelf());
    EXPECT_EQ(gm->numberGetLife, 0);
    EXPECT_FALSE(over->activeSelf());
    gm->endGame = true;
    gm->AddLife();
    player->lifes = 0;
    h.seconds(0.5);
    EXPECT_TRUE(over->activeSelf());
}

TEST_F(Controller, WithoutOffersTheGameOverComesAtOnce) {
    GameObject* over = h.world().createObject("GameOver");
    over->setActive(false);
    gm->popUpGameOver = over;
    gm->numberGetLife = 0;
    // Time is slowed first so that the return to normal speed at the game over can be seen.
    h.world().time.timeScale = 0.5f;
    player->lifes = 0;
    h.seconds(0.5);
    EXPECT_TRUE(gm->endGame);
    EXPECT_TRUE(over->activeSelf());
    EXPECT_EQ(h.world().time.timeScale, 1.0f);
}

TEST_F(Controller, RateLevelsSkipTheInterstitial) {
    for (int level : {1, 2, 3, 4, 5}) {
        gm->level = level;
        EXPECT_EQ(gm->IsLevelShowRatePopup(), level == 2 || level == 4) << level;
    }
}

TEST_F(Controller, NoPlayerNoCheck) {
    // The player pointer dangles from here on, so only the controller is read. A missing player
    // must not count as one with no lives.
    h.world().destroyImmediate(player->gameObject());
    h.seconds(1);
    EXPECT_FALSE(gm->endGame);
}

}  // namespace
}  // namespace gr::test

namespace gr::test {
namespace {

class WinSequence : public Arena {
protected:
    // As a member it is built before SetUp loads the arena, so the ad settings already hold when
    // the scene starts.
    AdsSettingsScope ads;  // short loads, every load fills

    // Everything the win touches has to exist first: the ad manager gets half a second to load,
    // and the coins are read before the score is raised. Two lives keep the mermaid out, so the
    // win comes within 0.25 s. The assertion at the end leaves only this helper, not the calling
    // test.
    void winLevel(int level, int stored) {
        h.world().instantiateResource("Ads/ShowAdsManager");
        h.world().createObject("Wallet")->addComponent<CoinManager>();
        GameObject* complete = h.world().createObject("Complete");
        complete->addComponent<MenuGameCompleteScript>();
        complete->setActive(false);  // hidden until 3.2 s after the win, as in a level
        gm->popUpGameComplete = complete;
        h.frame();
        h.seconds(0.5);  // the interstitial loaded
        coinsBefore = CoinManager::stored(h.world());
        gm->level = level;
        h.store().setInt(MyConstan::KeyLevel, stored);
        player->lifes = 2;
        player->scores = 600;
        h.seconds(0.25);
        ASSERT_TRUE(gm->endGame);
    }
    int coinsBefore = 0;
};

TEST_F(WinSequence, CreditsTheWinAndShowsTheInterstitialAfterThreeSecondsExceptOnRateLevels) {
    for (int level : {3, 4}) {
        SCOPED_TRACE(level);
        winLevel(level, 1);
        EXPECT_EQ(CoinManager::stored(h.world()), coinsBefore + 600);  // the score as coins, at the win itself
        // At most 2.75 s after the win nothing may be up yet; one second more passes the 3 s mark.
        // Level 4 is a rate level and stays without an ad.
        h.seconds(2.5);
        EXPECT_EQ(onScreen(h), "");
        h.seconds(1.0);
        EXPECT_EQ(onScreen(h) != "", level != 4);
        // Each round needs a fresh level, since the last one has ended; this also points gm and
        // player at the new scene.
        loadArena("core/Arena");
    }
}

TEST_F(WinSequence, WinningLevel9AsTheNewestOpensTheDailyGiftOnTheCompleteScreen) {
    GameObject* canvas = h.world().createObject("Canvas");
    auto* opener = h.world().findWithTag("SettingGame")->addComponent<PopupOpener>();
    opener->popupPrefab = h.world().loadResource("core/GiftPopup");
    SettingGame::instance->popupGift = opener;
    // The opener has to be in place before the win, and level 9 must equal the stored level to
    // count as the newest.
    winLevel(9, 9);
    EXPECT_EQ(h.store().getInt(MyConstan::KeyLevel), 10);
    // The win came up to 0.25 s before this wait, so at most 3.15 s have passed, just short of the
    // 3.2 s at which the screen opens.
    h.seconds(2.9);
    EXPECT_EQ(canvas->childCount(), 0);
    h.seconds(0.6);  // 3 s to the ads, then 0.2 s to the complete screen
    ASSERT_EQ(canvas->childCount(), 1);
    EXPECT_EQ(canvas->child(0)->name, "GiftPopup(Clone)");
}

}  // namespace
}  // namespace gr::test
