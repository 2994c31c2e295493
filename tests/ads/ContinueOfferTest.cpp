// The continue offer of an ocean level: losing the last life holds the level on
// the offer; a life video watched to its end gives the life back and play goes
// on; declining, or a video that does not run to its end, leads to game over.
#include "AdsFixture.hpp"
#include "ads/MenuShowPopupVideoAd.hpp"
#include "ads/ShowAdsManager.hpp"
#include "core/GameManager.hpp"
#include "core/HealthScript.hpp"
#include "platform/SceneLoader.hpp"
#include "platform/ui/Button.hpp"

namespace gr::test {
namespace {

// A loaded level with handles to the objects the tests drive. settings is declared before h, so
// the ad settings are in force when the harness is built and are restored only after it is gone.
struct Level {
    AdsSettingsScope settings;
    Harness h;
    GameManager* gm = nullptr;
    HealthScript* player = nullptr;
    MenuShowPopupVideoAd* menu = nullptr;
    GameObject* over = nullptr;

    explicit Level(const std::string& flag = {}, const std::string& scene = "Level1") : settings(flag) {
        EXPECT_TRUE(h.load(scene));
        h.seconds(1);
        gm = GameManager::find(h.world());
        player = h.world().findWithTag("Player")->getComponent<HealthScript>();
        menu = h.get<MenuShowPopupVideoAd>("Canvas/Menu");
        // The game-over screen is the end screens' own; a stand-in shows when it is asked for.
        over = h.world().createObject("GameOverStandIn");
        over->setActive(false);
        gm->popUpGameOver = over;
    }
    void loseLastLife() {
        // Only the count is set; the quarter second lets the game notice the loss itself and open
        // the offer.
        player->lifes = 0;
        h.seconds(0.25);
    }
    GameObject* offer() const { return menu->popupShowVideoAd.get(); }
};

// A fresh level has two offers (numberGetLife 2), so the first loss leaves 1. The 20 seconds show
// that the offer neither times out nor uses up another one.
TEST(ContinueOffer, LosingTheLastLifeHoldsTheLevelOnTheOffer) {
    Level t;
    ASSERT_NE(t.menu, nullptr);
    t.loseLastLife();
    EXPECT_TRUE(t.offer()->activeInHierarchy());
    EXPECT_EQ(t.gm->numberGetLife, 1);
    EXPECT_TRUE(t.gm->endGame);
    EXPECT_EQ(t.h.world().time.timeScale, 0.0f);
    EXPECT_FALSE(t.h.find("Canvas/MenuTopRight/MenuRight/BtPause")) << "no pausing out of the offer";
    t.h.seconds(20);
    EXPECT_TRUE(t.offer()->activeInHierarchy()) << "the offer waits for the player";
    EXPECT_FALSE(t.over->activeSelf());
    EXPECT_EQ(t.gm->numberGetLife, 1) << "one loss, one offer";
}

// Follows a continue from the press to a later win, so it also shows that the state set by the
// loss (endGame, the stopped clock, the hidden corner menu) is undone.
TEST(ContinueOffer, AWatchedVideoGivesTheLifeBackAndPlayGoesOn) {
    Level t;
    t.loseLastLife();
    t.menu->btShowVideoAd->click();
    t.h.frame();
    EXPECT_EQ(onScreen(t.h), "Rewarded video");
    t.menu->btShowVideoAd->click();  // a second press starts no second video
    // The fixture's ads last 2 seconds, so 2.5 takes the first video past its end; a second one
    // would show up in the reward count below.
    t.h.seconds(2.5);
    EXPECT_EQ(t.player->lifes, 1);
    EXPECT_GT(t.player->timeLifeDelayNow, 0) << "invulnerable again";
    EXPECT_FALSE(t.offer()->activeInHierarchy());
    EXPECT_EQ(t.h.world().time.timeScale, 1.0f);
    EXPECT_EQ(t.h.countLogged("Rewarded ad rewarded the user."), 1);
    t.player->timeLifeDelayNow = 1000;  // play goes on: keep the fish out of harm's way meanwhile
    t.h.seconds(5);
    EXPECT_FALSE(t.over->activeSelf()) << "no game over after a continue";
    EXPECT_EQ(t.player->lifes, 1);
    EXPECT_TRUE(t.h.find("Canvas/MenuTopRight/MenuRight/BtPause")) << "the corner menu is back";

    // The level is alive again: it can still be won.
    EXPECT_FALSE(t.gm->endGame);
    // Reaching maxScores wins the level: endGame is set within half a second, and the complete
    // screen is looked for after four more.
    t.player->scores = t.gm->maxScores;
    t.h.seconds(0.5);
    EXPECT_TRUE(t.gm->endGame);
    EXPECT_FALSE(t.over->activeSelf());
    t.h.seconds(4);
    ASSERT_TRUE(t.gm->popUpGameComplete);
    EXPECT_TRUE(t.gm->popUpGameComplete->activeSelf()) << "the level-complete screen";
}

TEST(ContinueOffer, ALossAfterAContinueMeetsTheNextOfferThenGameOver) {
    Level t;
    t.loseLastLife();
    t.menu->ShowVideo();
    t.h.seconds(3);
    ASSERT_EQ(t.player->lifes, 1);
    // The continue left the player invulnerable; clearing the timer lets the next loss count at
    // once.
    t.player->timeLifeDelayNow = 0;
    t.loseLastLife();
    EXPECT_TRUE(t.offer()->activeInHierarchy()) << "the second offer";
    // Two losses have taken the count from 2 to 1 to 0, yet the second offer still opens.
    EXPECT_EQ(t.gm->numberGetLife, 0);
    t.menu->btClose->click();
    t.h.seconds(3);
    EXPECT_TRUE(t.over->activeSelf());
}

TEST(ContinueOffer, DecliningLeadsToGameOverTwoSecondsLater) {
    Level t;
    t.loseLastLife();
    t.menu->btClose->click();
    EXPECT_EQ(t.h.world().time.timeScale, 1.0f);
    // 1.9 and then 0.2 seconds bracket the two-second delay: no screen at 1.9, the screen at 2.1.
    t.h.seconds(1.9);
    EXPECT_FALSE(t.over->activeSelf());
    t.h.seconds(0.2);
    EXPECT_TRUE(t.over->activeSelf());
    EXPECT_FALSE(t.offer()->activeInHierarchy());
    EXPECT_LE(t.player->lifes, 0);
    t.menu->btShowVideoAd->click();  // too late: the offer is answered
    t.h.seconds(3);
    EXPECT_EQ(onScreen(t.h), "");
    EXPECT_LE(t.player->lifes, 0);
}

// The first three faults concern a video that was loaded; with no fill or a failed load there is
// none to show. Both groups must end in game over, and only the second opens the connection popup.
TEST(ContinueOffer, AVideoThatDoesNotRunToItsEndLeadsToGameOverWithoutALife) {
    struct Case {
        const char* flag;
        bool checkConnect;  // no video at all: the connection-check popup opens
    };
    for (Case c : {Case{"fail=show", false}, Case{"fail=early", false}, Case{"fail=late", false},
                   Case{"fill=0", true}, Case{"fail=load", true}}) {
        Level t(c.flag);
        t.loseLastLife();
        t.menu->ShowVideo();
        // Six seconds leave room for a two-second video and the two-second delay before game over.
        t.h.seconds(6);
        EXPECT_TRUE(t.over->activeSelf()) << c.flag;
        EXPECT_LE(t.player->lifes, 0) << c.flag;
        EXPECT_EQ(t.h.find("Canvas/PopupCheckInternet(Clone)") != nullptr, c.checkConnect) << c.flag;
        // The offer stopped the clock, so a failed video must also set it running again.
        EXPECT_EQ(t.h.world().time.timeScale, 1.0f) << c.flag;
    }
}

TEST(ContinueOffer, TheSecondNetworksVideoGivesTheLifeOnlyWhenWatchedToItsEnd) {
    for (bool watched : {true, false}) {
        Level t;
        // Without the first network's life video the request falls to the second, recognised below
        // by its placement name.
        ShowAdsManager::instance->videoMobileGetLife = nullptr;
        t.loseLastLife();
        t.menu->ShowVideo();
        t.h.frame();
        EXPECT_EQ(onScreen(t.h), "rewardedVideo");
        EXPECT_LE(t.player->lifes, 0) << "no life before the video has run";
        if (!watched) {
            // One second is half of the two-second ad, so the close button cuts it short.
            t.h.seconds(1);
            t.h.tap(1220, 60);  // the panel's close button
        }
        t.h.seconds(5);
        EXPECT_EQ(t.player->lifes, watched ? 1 : 0) << watched;
        EXPECT_EQ(t.over->activeSelf(), !watched) << watched;
    }
}

// The level is reloaded one second into the video, which then ends inside the new level. The new
// level must keep its starting values, 3 lives and 2 offers, and the late result is only logged.
TEST(ContinueOffer, AVideoStillRunningWhenTheLevelIsLeftGivesNoLifeToTheNextOne) {
    Level t;
    t.loseLastLife();
    t.menu->ShowVideo();
    t.h.seconds(1);
    ASSERT_TRUE(t.h.load("Level1"));
    t.h.seconds(3);
    auto* gm = GameManager::find(t.h.world());
    auto* player = t.h.world().findWithTag("Player")->getComponent<HealthScript>();
    EXPECT_EQ(player->lifes, 3);
    EXPECT_EQ(gm->numberGetLife, 2);
    EXPECT_FALSE(gm->endGame);
    EXPECT_TRUE(t.h.logged("life video ended after its level was left"));
}

TEST(LevelEnd, TheInterstitialComesAfterTheWinExceptOnLevelsTwoAndFour) {
    for (int level : {2, 3, 4, 5}) {
        Level t({}, "Level" + std::to_string(level));
        // Lives are set so that the end can only come from the score, not from a loss.
        t.player->lifes = 2;
        t.player->scores = t.gm->maxScores;
        t.h.seconds(3.5);
        EXPECT_EQ(t.h.countLogged("Showing interstitial ad."), level == 2 || level == 4 ? 0 : 1) << level;
    }
}

// Plays a win and a loss under no fill and under every fault at once, checking the stored coins
// and that each logged error is an expected one.
TEST(LevelEnd, WithNoFillOrEveryFaultALevelEndsWithoutErrorOrReward) {
    // Error lines that the networks' failures are meant to write.
    const std::vector<std::string> expected = {"failed to load an ad with error", "Interstitial ad is not ready yet.",
                                               "App open ad is not ready yet.", "failed to show", "failed to open",
                                               // the end screens' own templates, not built here
                                               "no template at resource path \"UI/"};
    for (const char* flag : {"fill=0", "fail=load+show+early+repeat+late+init"}) {
        for (bool win : {false, true}) {
            Level t(flag);
            t.h.store().setInt("coin", 1000);
            if (win) {
                t.player->lifes = 2;
                t.player->scores = t.gm->maxScores;
                t.h.seconds(4);
            } else {
                t.loseLastLife();
                t.menu->ShowVideo();
                t.h.seconds(6);
                EXPECT_TRUE(t.over->activeSelf()) << flag;
            }
            // The level has to finish whatever the ads do; a fault must not leave it hanging.
            EXPECT_TRUE(t.gm->endGame) << flag;
            // A win pays its score and nothing more; a loss pays nothing.
            EXPECT_EQ(storedCoins(t.h), 1000 + (win ? t.player->scores : 0)) << flag << " win " << win;
            for (const std::string& e : t.h.errors()) {
                bool known = false;
                // Matching is by part of the line, since the full messages carry varying detail.
                for (const std::string& x : expected) known |= e.find(x) != std::string::npos;
                EXPECT_TRUE(known) << flag << ": " << e;
            }
        }
    }
}

}  // namespace
}  // namespace gr::test

namespace gr::test {
namespace {

// Runs the registered data checks on a sound level and on one built broken. The sound level must
// give no errors, which shows that those found in the other come from its scene.
TEST(AdsDataChecks, AnOceanLevelNeedsTheAdControllerAndAWiredContinueOffer) {
    auto errorsOf = [](const std::string& scene) {
        Harness h;
        std::vector<GameObject*> roots;
        Diagnostics d;
        d.echoToLog = false;
        EXPECT_TRUE(h.world().loader().buildScene(scene, roots, d));
        Diagnostics checks;
        checks.echoToLog = false;
        // The scene is always presented as Level1, whatever was built, so the rules for an ocean
        // level apply to the broken one too.
        for (auto& check : DataChecks::all()) check(h.world(), "Level1", "scenes/Level1.json", checks);
        return checks.errors;
    };
    EXPECT_TRUE(errorsOf("Level1").empty());
    std::vector<std::string> broken = errorsOf("ads/BrokenLevel");
    // Searches the messages for a fragment, so the test does not depend on their full wording or
    // order.
    auto has = [&](const std::string& part) {
        for (auto& e : broken)
            if (e.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("the ad controller is missing"));
    EXPECT_TRUE(has("GameManager.popupShowAdGetLife"));
}

}  // namespace
}  // namespace gr::test
