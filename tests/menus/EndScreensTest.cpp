// The level end screens beyond coins: where their buttons lead, the rate popup
// of level 2, and the total-score count-up with its sound.
#include "EndScreenKit.hpp"
#include "menus/endscreens/ScoreWin.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Canvas.hpp"

namespace gr::test {
namespace {

using EndScreens = EndScreenLevel;

// Drives the end screens of a running level through their buttons and click methods, then reads
// the outcome from the active scene, the live store and a second store opened on the same file.
// The fixture's gm points into the scene it was found in, so a test that changes scene has to find
// the controller again before it touches a screen. The score tests prepare the totals first, have
// the controller open the count-up panel, and then sample its text after every frame.
TEST_F(EndScreens, TheMinigameButtonsRepairAnOutOfRangeLevelAndOpenThatMinigameLevel) {
    // An out-of-range value falls back to 1 and not to the nearest bound: 101 opens level 1, while
    // 100 is still valid and stays.
    struct Case {
        int stored, plays;
    } cases[] = {{0, 1}, {-5, 1}, {101, 1}, {100, 100}, {37, 37}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        for (int screen = 0; screen < 2; ++screen) {
            start(600);
            showGameOver();
            // Written in every pass, because all passes share one file and the pass before leaves
            // its repaired value there.
            h->store().setInt(MyConstan::keyLevelMinigame, c.stored);
            if (screen == 0) overMenu()->btNo->click();
            else completeMenu()->ClickRate();
            h->frame();
            EXPECT_EQ(h->store().getInt(MyConstan::keyLevelMinigame), c.plays);
            EXPECT_EQ(h->world().activeSceneName(), std::to_string(c.plays));
        }
    }
}

TEST_F(EndScreens, ReplayAndNextLevelLoadTheirLevelsAndTheLastLevelLeadsToTheMap) {
    showGameOver();
    overMenu()->btYes->click();
    h->frames(2);
    EXPECT_EQ(h->world().activeSceneName(), "Level1");
    EXPECT_TRUE(GameManager::find(h->world()));
    EXPECT_FALSE(GameManager::find(h->world())->endGame);  // a fresh run of the level

    // Replay loaded the scene anew, so the old pointer is replaced before completeMenu() goes
    // through it.
    gm = GameManager::find(h->world());
    completeMenu()->ClickContinue();
    h->frames(2);
    EXPECT_EQ(h->world().activeSceneName(), "Level2");

    gm = GameManager::find(h->world());
    // Raising the level by hand makes Level2 count as the last one, so the test need not load
    // level 40.
    gm->level = 40;
    completeMenu()->ClickContinue();
    h->frames(2);
    EXPECT_EQ(h->world().activeSceneName(), "MapLoading2");
}

TEST_F(EndScreens, OnlyLevelTwoShowsTheRatePopupAndRatingIsRemembered) {
    for (int level : {2, 3}) {
        SCOPED_TRACE(level);
        gm->level = level;
        complete()->setActive(true);
        h->frame();
        EXPECT_EQ(completeMenu()->rateObj->activeSelf(), level == 2);
        complete()->setActive(false);
        // Closed by hand, or the popup opened for level 2 would still be open in the pass for
        // level 3.
        completeMenu()->rateObj->setActive(false);
    }
    gm->level = 2;
    complete()->setActive(true);
    h->frame();
    completeMenu()->btRateNow->click();
    h->frame();
    EXPECT_FALSE(completeMenu()->rateObj->activeSelf());
    EXPECT_EQ(committed(MyConstan::KeyRatedClick), 1);
    EXPECT_EQ(committed(MyConstan::KeyClickRatePopup), 1);
}

class ScoreCount : public EndScreenLevel {
protected:
    ScoreWin* panel = nullptr;
    void open(int score, int prev) {
        h->store().setInt(MyConstan::Key_Score, score);
        // A negative prev stands for a key that was never written, which is not the same as a
        // stored 0.
        if (prev >= 0) h->store().setInt(MyConstan::Key_Score_Prev, prev);
        else h->store().deleteKey(MyConstan::Key_Score_Prev);
        h->store().setInt(MyConstan::Key_SoundFx, 1);
        gm->ShowScoreWin();
        h->frame();
        GameObject* canvas = h->world().find("Canvas");
        GameObject* g = canvas->child(2);
        ASSERT_EQ(g->name, "PanelYourScoreWin(Clone)");
        panel = g->getComponent<ScoreWin>();
        ASSERT_NE(panel, nullptr);
    }
    // Every value the panel shows, frame by frame, until it stops changing.
    std::vector<std::string> shown(double seconds) {
        // Starts with the text already on screen and adds only changes, so a value held for
        // several frames appears once.
        std::vector<std::string> out{panel->textScore->text};
        for (int i = 0; i < int(seconds * 60); ++i) {
            h->frame();
            if (panel->textScore->text != out.back()) out.push_back(panel->textScore->text);
        }
        return out;
    }
};

TEST_F(ScoreCount, CountsUpInTensAndEndsOnTheExactTotal) {
    open(95, 0);
    EXPECT_TRUE(panel->countSound->isPlaying());
    // Nine full steps reach 90; the last one is cut to 5 so that the count lands on 95 and not on
    // 100.
    std::vector<std::string> want{"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "95"};
    EXPECT_EQ(shown(1.0), want);
    EXPECT_EQ(committed(MyConstan::Key_Score_Prev), 95);
    EXPECT_FALSE(panel->countSound->isPlaying());
}

TEST_F(ScoreCount, AMissingOrHigherPreviousTotalShowsTheTotalAtTheFirstTick) {
    open(40, 500);
    std::vector<std::string> v = shown(0.5);
    EXPECT_EQ(v.back(), "40");
    // Two values mean one change: the text before the first tick, then the total, with no counting
    // in between.
    EXPECT_EQ(v.size(), 2u);
    EXPECT_EQ(committed(MyConstan::Key_Score_Prev), 40);

    // The old panel has to go, since open() expects the new one as the third child of the canvas.
    h->world().destroyImmediate(panel->gameObject());
    open(30, -1);  // never shown a total before: counts from 0
    EXPECT_EQ(shown(0.5).back(), "30");
}

TEST_F(ScoreCount, LeavingMidCountStoresTheTotalSoTheNextWinDoesNotReplayIt) {
    open(5000, 0);
    h->frames(10);
    // Proves that the count is still under way, otherwise the scene change would not interrupt
    // anything.
    EXPECT_LT(std::stoi(panel->textScore->text), 5000);
    ASSERT_TRUE(h->load("Level2"));
    h->frame();
    EXPECT_EQ(committed(MyConstan::Key_Score_Prev), 5000);
}

}  // namespace
}  // namespace gr::test
