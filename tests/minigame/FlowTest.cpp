// The flow around a minigame level: grades, the end screen, the restart
// countdown, the stored level and the popups, on the real level scenes.
#include <gtest/gtest.h>

#include "MinigameKit.hpp"
#include "core/MyConstan.hpp"
#include "minigame/FishMinigame.hpp"
#include "minigame/GlassFill.hpp"
#include "minigame/MenuMinigame.hpp"
#include "platform/Methods.hpp"
#include "platform/ui/Text.hpp"

namespace gr::test {
namespace {

// Plays real level scenes from a win or a water start through to what follows: the graded reward,
// the end screen, the countdown to a restart, the next level and the popups. The stored level
// number and the coins carry state from one step to the next, so play writes both before it opens
// the scene. Most tests trigger a step directly, by calling a method or posting an event, and then
// advance the clock to just before and just after the expected moment. A second group at the end
// checks the level-select screen, which reads the keys that a win writes.
class Flow : public MinigameTest {
protected:
    void play(int stored, const std::string& scene) {
        h.store().setInt(MyConstan::keyLevelMinigame, stored);
        h.store().setInt(MyConstan::Key_Coin, 1000);
        open(scene);
        // The marker is not part of any scene, so a scene load removes it. That is how reloaded
        // tells a restart of level 5 from the level simply still running, as the scene name is the
        // same in both.
        h.world().createObject("Marker");
    }
    MenuMinigame* menu() { return h.world().findObjectOfType<MenuMinigame>(); }
    FishMinigame* fish() { return h.world().findObjectOfType<FishMinigame>(); }
    GlassFill* glass() { return h.world().findObjectOfType<GlassFill>(); }
    bool reloaded() { return h.find("Marker") == nullptr; }
};

struct GradeCase {
    int seconds, coins;
    const char* word;
};

class Grades : public Flow, public ::testing::WithParamInterface<GradeCase> {};

TEST_P(Grades, TheLandingTimeGradesTheRewardAndTheEndScreenCreditsIt) {
    play(5, "5");
    // The time is set by hand and the landing is called directly, so the grade depends on the
    // parameter alone and not on how long the jump takes.
    fish()->time = GetParam().seconds;
    fish()->CompleteMovePath();
    EXPECT_EQ(events.lastCoins, GetParam().coins);
    EXPECT_EQ(fish()->textThank->getComponent<Text>()->text, GetParam().word);
    EXPECT_FALSE(menu()->popupEnd->activeSelf());
    h.seconds(1.0);  // the end screen opens 0.95 s later
    EXPECT_TRUE(menu()->popupEnd->activeSelf());
    EXPECT_EQ(h.store().getInt(MyConstan::Key_Coin), 1000 + GetParam().coins) << "credited at once";
    EXPECT_EQ(h.store().getInt(MyConstan::keyLevelMinigame), 6);
    // The coins are already in the store, but the label needs these further seconds before it
    // shows the full reward.
    h.seconds(3.2);
    EXPECT_EQ(menu()->textCoin->text, std::string("+").append(std::to_string(GetParam().coins)));
}

// The rows sit on both sides of each limit: up to 7 s pays 600, 8 to 14 pays 400, 15 to 19 pays
// 300, and 20 already falls to 100.
INSTANTIATE_TEST_SUITE_P(Minigame, Grades,
                         ::testing::Values(GradeCase{7, 600, "PERFECT"}, GradeCase{8, 400, "GREAT"},
                                           GradeCase{14, 400, "GREAT"}, GradeCase{15, 300, "GOOD"},
                                           GradeCase{19, 300, "GOOD"}, GradeCase{20, 100, "NOT BAD"}));

TEST_F(Flow, AWinMakesTheFishJumpAndLandWithItsGrade) {
    play(5, "5");
    h.seconds(2.0);
    glass()->nextScene();
    EXPECT_EQ(events.complete, 1);
    // The landing is due 3 s after the win, so 2.9 s is just short of it and the 0.3 s below takes
    // the clock past it.
    h.seconds(2.9);
    EXPECT_EQ(events.endUi, 0) << "1 s before the jump and 2 s along the path";
    h.seconds(0.3);
    EXPECT_EQ(events.endUi, 1);
    EXPECT_EQ(events.lastCoins, 600);
    EXPECT_EQ(h.store().getInt(MyConstan::keyMinigameStarPrefix + std::string("5")), glass()->Star);
    // A win writes two keys: the stars under this level's name, and 1 under the bare number of the
    // next level.
    EXPECT_EQ(h.store().getInt("6"), 1) << "the next level opens on the level-select screen";
}

TEST_F(Flow, WaterWithoutAWinCountsDownAndRestartsTheLevel) {
    play(5, "5");
    h.world().events.post(EventID::OnDropWater);
    // The water event is posted without drawing a line. The countdown opens 8 s later, so 7.9 s is
    // just too early and 8.1 s is inside it. It then shows 3, 2 and 1 for a second each, and the
    // restart comes at about 11 s.
    h.seconds(7.9);
    EXPECT_FALSE(menu()->objReLoad->activeSelf());
    h.seconds(0.2);
    ASSERT_TRUE(menu()->objReLoad->activeSelf());
    EXPECT_EQ(menu()->textCountReLoad->text, "3");
    h.seconds(1.0);
    EXPECT_EQ(menu()->textCountReLoad->text, "2");
    h.seconds(1.0);
    EXPECT_EQ(menu()->textCountReLoad->text, "1");
    EXPECT_FALSE(reloaded());
    h.seconds(1.05);
    EXPECT_TRUE(reloaded());
    EXPECT_EQ(h.world().activeSceneName(), "5");
    EXPECT_EQ(h.store().getInt(MyConstan::keyLevelMinigame), 5) << "nothing is stored";
}

TEST_F(Flow, AWinDuringTheCountdownHidesItAndStopsTheRestart) {
    play(5, "5");
    h.world().events.post(EventID::OnDropWater);
    // Nine seconds falls within the countdown, which runs from 8 to 11 s after the water starts.
    h.seconds(9.0);
    ASSERT_TRUE(menu()->objReLoad->activeSelf());
    glass()->nextScene();
    EXPECT_FALSE(menu()->objReLoad->activeSelf());
    // Four more seconds go well past the moment at which the restart would have happened.
    h.seconds(4.0);
    EXPECT_FALSE(reloaded());
    EXPECT_FALSE(menu()->objReLoad->activeSelf());
}

struct NextCase {
    int stored;
    const char* scene;
    int storedAfter;
};

class NextLevel : public Flow, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextLevel, TheNextButtonPlaysTheStoredLevelWrappingOutsideOneToHundred) {
    play(5, "5");
    // The level is overwritten after the scene has opened, so the button has to read the store
    // when pressed instead of remembering the level it started with.
    h.store().setInt(MyConstan::keyLevelMinigame, GetParam().stored);
    menu()->ClickNext();
    h.seconds(0.6);
    EXPECT_EQ(h.world().activeSceneName(), GetParam().scene);
    EXPECT_EQ(h.store().getInt(MyConstan::keyLevelMinigame), GetParam().storedAfter);
}

// Levels run from 1 to 100. Anything outside, such as the 101 stored after finishing level 100,
// starts again at 1, and the store is corrected to match.
INSTANTIATE_TEST_SUITE_P(Minigame, NextLevel,
                         ::testing::Values(NextCase{101, "1", 1}, NextCase{0, "1", 1}, NextCase{-4, "1", 1},
                                           NextCase{100, "100", 100}, NextCase{37, "37", 37}));

struct EndCase {
    int stored, storedAfter;
    bool rate, share;
};

class EndScreen : public Flow, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndScreen, TheEndScreenMovesTheLevelOnAndOpensItsPopup) {
    play(GetParam().stored, "5");
    // The level that counts here is the stored one, not the scene: scene 5 is loaded in every case
    // while the stored number varies.
    menu()->ShowUIEndGame();
    h.frame();
    EXPECT_EQ(h.store().getInt(MyConstan::keyLevelMinigame), GetParam().storedAfter);
    EXPECT_EQ(h.find("popupRate(Clone)") != nullptr, GetParam().rate);
    EXPECT_EQ(h.find("popupShare(Clone)") != nullptr, GetParam().share);
}

// Level 4 brings the rating popup and level 8 the share popup; the other rows bring neither.
// Finishing 100 stores 101, which the next button later wraps to 1. A stored 0 ends at 2, so
// adding one does not explain every row.
INSTANTIATE_TEST_SUITE_P(Minigame, EndScreen,
                         ::testing::Values(EndCase{4, 5, true, false}, EndCase{8, 9, false, true},
                                           EndCase{5, 6, false, false}, EndCase{100, 101, false, false},
                                           EndCase{0, 2, false, false}));

TEST_F(Flow, ThePopupsCloseThemselves) {
    play(4, "5");
    menu()->ShowUIEndGame();
    h.frame();
    GameObject* popup = h.find("popupRate(Clone)");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->parent(), menu()->gameObject());
    Methods::call(popup->getComponent("PopupRate"), "ClickRate");
    // The popup is looked for again only after a frame has run, so its removal has time to take
    // effect.
    h.frame();
    EXPECT_FALSE(h.find("popupRate(Clone)"));
}

TEST_F(Flow, LevelsOneAndTwoShowTheirHintsFromTheStartLaterOnesAfterTheButton) {
    play(2, "2");
    GameObject* hint = h.find("Hint1");
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->activeSelf());

    // A second harness with its own store plays level 3, so nothing stored for level 2 can
    // influence it.
    Harness later;
    later.store().setInt(MyConstan::keyLevelMinigame, 3);
    ASSERT_TRUE(later.load("3"));
    later.frames(2);
    GameObject* hidden = nullptr;
    // Walking the roots reaches the hint while it is inactive, which is the state the next check
    // requires.
    for (GameObject* r : later.world().roots())
        if (r->name == "Hint1") hidden = r;
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->activeSelf());
    later.world().findObjectOfType<MenuMinigame>()->ClickHint();
    EXPECT_TRUE(hidden->activeSelf());
}

}  // namespace
}  // namespace gr::test

namespace gr::test {
namespace {

TEST(LevelSelect, ButtonsOpenByTheKeyOfTheirNameAndShowTheirStars) {
    Harness h;
    // The bare number is the key that opens a level and the Star prefix holds its grade. Both are
    // stored before the load, since the screen builds its buttons from them.
    h.store().setInt("2", 1);
    h.store().setInt("Star1", 2);
    ASSERT_TRUE(h.load("MinigameLevels"));
    h.frames(3);
    EXPECT_EQ(h.store().getInt("1"), 1) << "the first level is always open";
    GameObject* grid = h.find("Canvas/Grid");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->child(0)->name, "1");
    EXPECT_EQ(grid->child(99)->name, "100");
    // Looks up one part of a level's button by path; a null result means that part is not to be
    // found on the button.
    auto part = [&](int n, const char* name) { return h.world().find("Canvas/Grid/" + std::to_string(n) + "/" + name); };
    EXPECT_FALSE(part(1, "Lock"));
    EXPECT_TRUE(part(1, "Star2"));
    // Level 1 has a grade of 2, so its second star is there and its third is not.
    EXPECT_FALSE(part(1, "Star3"));
    EXPECT_FALSE(part(2, "Lock"));
    EXPECT_FALSE(part(2, "Star1"));
    EXPECT_TRUE(part(3, "Lock")) << "level 3 waits for level 2";

    // A win of level 2 opens level 3 there.
    Harness play;
    ASSERT_TRUE(play.load("2"));
    play.frames(2);
    play.world().findObjectOfType<GlassFill>()->nextScene();
    // These are the same two keys the level-select screen reads, so the win and the buttons have
    // to agree on their spelling. The new harness starts with its own store, so the 1 under key 3
    // can only come from this win.
    EXPECT_EQ(play.store().getInt("3"), 1);
    EXPECT_EQ(play.store().getInt("Star2"), play.world().findObjectOfType<GlassFill>()->Star);
}

}  // namespace
}  // namespace gr::test
