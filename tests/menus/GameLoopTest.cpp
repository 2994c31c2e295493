// The loop a new player meets, end to end through taps only: the first-run
// screen, the main menu, the map, level 1 played to the win by the play-test
// bot, its end screen, level 2, back to the map, and a second start of the game
// on the same data folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "WalletFixture.hpp"
#include "ads/AdsFixture.hpp"
#include "core/GameManager.hpp"
#include "core/PlaytestBot.hpp"
#include "menus/endscreens/MenuGameCompleteScript.hpp"
#include "menus/endscreens/ScoreWin.hpp"
#include "platform/Store.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Dropdown.hpp"
#include "platform/ui/Text.hpp"

namespace gr::test {
namespace {

// Plays one long session in which each stage starts from the state the stage before left behind,
// so the order of the steps is the test itself. Input goes through taps on widgets, except in
// level 1, where a bot steers until the level ends. Results are read from the scene name, the
// widgets, the live store and, near the end, the file on disk. The fixture owns the running game
// and can replace it with a second one on the same file, which shows what survives a restart.
// Failures that would make later steps meaningless use ASSERT, the others EXPECT.
class GameLoop : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<WalletScene> s;

    std::string storePath() const { return dir.file("settings.db"); }

    // A start of the game: one world at a time, its single instances its own.
    void startGame() {
        // The old game has to be gone before the new one is built; a plain assignment would
        // construct the second world while the first still lives.
        s.reset();
        s = std::make_unique<WalletScene>(storePath());
    }

    // A tap in the middle of any widget, as a finger does.
    void tapObject(GameObject* g) {
        // A null object and an object without a rectangle end the same way, as a recorded failure.
        // The test itself runs on after it, so callers check beforehand what they can't do
        // without.
        auto* rt = g ? g->getComponent<RectTransform>() : nullptr;
        if (!rt) {
            ADD_FAILURE() << "no widget to tap";
            return;
        }
        // A list that has just opened may not have its final rectangles yet, so the layout is
        // brought up to date before one is read.
        UiSystem::of(s->world()).layout();
        UiRect r = rt->screenRect();
        float sh = s->world().input.screenSize().y;
        // The rectangle counts y from the bottom and the tap from the top. On a screen 720 high, a
        // widget with y 100 and height 40 has its middle at 120 and is tapped at 600.
        s->h.tap(r.x + r.width / 2, sh - (r.y + r.height / 2));
        s->h.frames(2);
    }

    // Frames until cond holds, at most `seconds` of game frames.
    template <class Cond>
    bool waitFor(double seconds, Cond cond) {
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // once more after the last. With 5 seconds that is at most 300 frames.
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (cond()) return true;
            s->h.frame();
        }
        return cond();
    }

    // What the next start would read: only what reached the file.
    int onDisk(const char* key) {
        Store disk;
        EXPECT_TRUE(disk.open(storePath()));
        // A missing key reads as -1, which none of the expected values can be mistaken for.
        return disk.getInt(key, -1);
    }

    std::string scene() { return s->world().activeSceneName(); }
    std::string text(const std::string& path) {
        auto* t = s->get<Text>(path);
        // The path in the fallback text makes a failed comparison say which widget was missing.
        return t ? t->text : "<no text at " + path + ">";
    }
};

TEST_F(GameLoop, ANewPlayerGoesFromTheFirstStartThroughALevelWonToTheMapAndKeepsItAllOnTheNextStart) {
    startGame();

    // ---- first start: privacy notice, age, the play button that pops in
    ASSERT_TRUE(s->load("FirstRun")) << "first start: FirstRun does not load";
    ASSERT_EQ(scene(), "FirstRun") << "first start";
    ASSERT_TRUE(s->active("Canvas/PopupAskAge/PopupPolicy")) << "first start: no privacy notice";
    s->tapWidget("Canvas/PopupAskAge/PopupPolicy/Panel/BtAccept");
    // The notice lies over the age question, so the dropdown is used only once this has closed.
    ASSERT_FALSE(s->active("Canvas/PopupAskAge/PopupPolicy")) << "privacy notice: accepting does not close it";
    EXPECT_FALSE(s->active("Canvas/PopupAskAge/Panel/BtPlay")) << "age question: play offered before an age";

    auto* age = s->get<Dropdown>("Canvas/PopupAskAge/Panel/Dropdown");
    ASSERT_TRUE(age) << "age question: no dropdown";
    s->tapWidget("Canvas/PopupAskAge/Panel/Dropdown");
    ASSERT_TRUE(age->isExpanded()) << "age question: a tap does not open the dropdown";
    Transform* items = age->listObject()->transform().find("Viewport/Content");
    // More than two children are needed because the third one, at index 2, is tapped next.
    ASSERT_TRUE(items && items->childCount() > 2) << "age question: the list has no ages";
    tapObject(&items->child(2)->gameObject());
    // The value is the index of the item in the list and not an age in years; the same 2 is
    // expected in the store below and after the restart.
    EXPECT_EQ(age->value, 2) << "age question: the tapped age is not chosen";
    EXPECT_FALSE(age->isExpanded()) << "age question: the list stays open";
    ASSERT_TRUE(s->active("Canvas/PopupAskAge/Panel/BtPlay")) << "age question: no play button after an age";
    s->tapWidget("Canvas/PopupAskAge/Panel/BtPlay");
    EXPECT_FALSE(s->active("Canvas/PopupAskAge")) << "age question: play does not close it";
    EXPECT_EQ(s->store().getInt(MyConstan::KeyAgePlayer), 2) << "age question: age not stored";
    EXPECT_EQ(s->store().getInt(MyConstan::KeyFirstTimeAskAge), 1) << "age question: not marked as asked";

    GameObject* play = s->object("Canvas/BtPlay");
    ASSERT_TRUE(play) << "first start: no play button";
    // The button exists from the start but has zero scale, so its scale and not its active flag
    // tells when it can be seen.
    EXPECT_EQ(play->transform().localScale().x, 0.0f) << "first start: play button shown before its wait";
    // Taken right after the age question closes, so the time measured below is the wait the player
    // sees.
    const double answered = s->world().time.time();
    ASSERT_TRUE(waitFor(5, [&] { return play->transform().localScale().x >= 0.99f; }))
        << "first start: the play button never pops in";
    const double popped = s->world().time.time() - answered;
    // The wait of 5 seconds above only keeps the test from hanging; this narrower range is the
    // real check on the delay.
    EXPECT_TRUE(popped > 3.0 && popped < 4.2) << "first start: the play button popped in after " << popped << " s";
    s->tapWidget("Canvas/BtPlay");
    s->h.frames(2);
    ASSERT_EQ(scene(), "Begin") << "first start: play does not lead to the main menu";

    // ---- main menu → map
    s->h.seconds(0.5);
    s->tapWidget("Canvas/BtPlay");
    s->h.frames(2);
    ASSERT_EQ(scene(), "MapLoading2") << "main menu: Play does not lead to the map";
    s->h.seconds(0.5);
    // These values come from a store the test never filled, so they check the defaults a new
    // player gets.
    EXPECT_EQ(s->store().getInt(MyConstan::KeyLevel), 1) << "map: a fresh store is not at level 1";
    EXPECT_EQ(text("Canvas/Coins/TextYourCoin"), "600") << "map: the starting balance";
    EXPECT_TRUE(s->active("Canvas/Levels/Level2/Lock")) << "map: level 2 open before any win";

    // ---- level 1 and the fish choice
    s->tapWidget("Canvas/Levels/Level1");
    s->h.frames(2);
    ASSERT_EQ(scene(), "Level1") << "map: the level 1 button does not start level 1";
    ASSERT_TRUE(s->active("Canvas/PopupChooseFish")) << "level 1: no fish choice";
    EXPECT_EQ(text("Canvas/PopupChooseFish/Panel/Fish1/Bt/Price"), "Play") << "fish choice: first fish not owned";
    s->tapWidget("Canvas/PopupChooseFish/Panel/Fish1/Bt");
    ASSERT_FALSE(s->active("Canvas/PopupChooseFish")) << "fish choice: starting does not close it";
    EXPECT_EQ(s->coins(), 600) << "fish choice: the owned fish cost coins";
    ASSERT_TRUE(s->world().findWithTag(MyConstan::TagPlayer)) << "level 1: no player fish";

    // ---- the bot plays level 1 to the win
    {
        PlaytestBot bot(s->world());
        // Allows 320 seconds of game time, 19200 frames. If it runs out, the result is not marked
        // as ended and the assertion after the loop fails instead of the test running forever.
        int guard = 60 * 320;
        while (bot.beforeFrame() && guard-- > 0) s->h.frame();
        BotResult r = bot.result();
        ASSERT_TRUE(r.ended && r.won) << "level 1: the bot did not win: " << r.line();
    }
    GameManager* gm = GameManager::find(s->world());
    ASSERT_TRUE(gm && gm->endGame) << "level 1: the controller did not end the level";
    auto* complete = gm->popUpGameComplete ? gm->popUpGameComplete->getComponent<MenuGameCompleteScript>() : nullptr;
    ASSERT_TRUE(complete) << "level 1: no level-complete screen";
    // What the bot earns is not fixed in advance, so the amount is taken from the screen once and
    // the wallet, the texts and the totals are checked against it.
    const int won = complete->coin;
    EXPECT_GT(won, 0) << "level 1: the win paid nothing";
    EXPECT_EQ(s->coins(), 600 + won) << "level 1: the win is not in the wallet";
    EXPECT_EQ(s->store().getInt(MyConstan::KeyLevel), 2) << "level 1: the win does not open level 2";

    // ---- the level-complete screen and its count-up
    ASSERT_TRUE(waitFor(15, [&] { return gm->popUpGameComplete->activeInHierarchy() && onScreen(s->h).empty(); }))
        << "end screen: never shown, or an ad never closes (ad: \"" << onScreen(s->h) << "\")";
    // The wait above also needs the ad text to be empty, as an ad still showing would cover the
    // screen that is read and tapped from here on.
    ASSERT_TRUE(complete->textCoin) << "end screen: no coin text";
    EXPECT_EQ(complete->textCoin->text, "+ " + std::to_string(won) + " coin")
        << "end screen: the announced coins";
    auto* count = s->get<ScoreWin>("Canvas/PanelYourScoreWin(Clone)");
    ASSERT_TRUE(count) << "end screen: no total-score panel";
    // On a fresh store this is the first win, so the total score is expected to equal the coins
    // paid. Without that history the two numbers could differ.
    ASSERT_TRUE(waitFor(30, [&] { return count->textScore->text == std::to_string(won); }))
        << "end screen: the count-up stops at " << count->textScore->text << ", not " << won;
    // Reaching the total is not enough, since a count that overshoots also passes through it;
    // another second shows that it stays there.
    s->h.seconds(1.0);
    EXPECT_EQ(count->textScore->text, std::to_string(won)) << "end screen: the count-up runs past the total";
    // A first win: the total is this level's score, and it is not counted again next time.
    EXPECT_EQ(s->store().getInt(MyConstan::Key_Score), won) << "end screen: the stored total";
    // With the previous total equal to the current one, the next win counts on from here.
    EXPECT_EQ(s->store().getInt(MyConstan::Key_Score_Prev), won) << "end screen: the total shown is not kept";

    ASSERT_TRUE(complete->btContinue && complete->btContinue->isInteractable()) << "end screen: Next not usable";
    tapObject(complete->btContinue->gameObject());
    s->h.frames(2);
    ASSERT_EQ(scene(), "Level2") << "end screen: Next does not lead to level 2";

    // ---- level 2: pause, back to the map
    if (s->active("Canvas/PopupChooseFish")) s->tapWidget("Canvas/PopupChooseFish/Panel/Fish1/Bt");
    ASSERT_FALSE(s->active("Canvas/PopupChooseFish")) << "level 2: the fish choice does not close";
    s->tapWidget("Canvas/MenuTopRight/MenuRight/BtPause");
    ASSERT_TRUE(s->active("Canvas/PopupPause")) << "level 2: the pause button does not pause";
    s->tapWidget("Canvas/PopupPause/Panel/BtBack");
    s->h.frames(2);
    ASSERT_EQ(scene(), "MapLoading2") << "pause: back does not lead to the map";
    // Gives the map time to settle before its locks and balance are read.
    s->h.seconds(0.6);

    // ---- the map after the win
    const int coins = s->coins();
    EXPECT_EQ(coins, 600 + won) << "map: the balance changed on the way";
    EXPECT_FALSE(s->active("Canvas/Levels/Level2/Lock")) << "map: level 2 still locked";
    EXPECT_TRUE(s->active("Canvas/Levels/Level2/Current")) << "map: level 2 not marked as the current one";
    auto* level2 = s->get<Button>("Canvas/Levels/Level2");
    EXPECT_TRUE(level2 && level2->isInteractable()) << "map: level 2 button not usable";
    EXPECT_EQ(text("Canvas/Coins/TextYourCoin"), std::to_string(coins)) << "map: the balance shown";
    // One more frame lets pending changes reach the file, which is all that onDisk() can see.
    s->h.frame();
    EXPECT_EQ(onDisk(MyConstan::Key_Coin), coins) << "map: the balance is not on disk";
    EXPECT_EQ(onDisk(MyConstan::KeyLevel), 2) << "map: the level is not on disk";

    // ---- a second start on the same data folder
    startGame();
    // The first-run scene is loaded again on purpose: it has to notice the stored answer and pass
    // straight on to the main menu.
    ASSERT_TRUE(s->load("FirstRun")) << "second start: FirstRun does not load";
    s->h.frames(2);
    EXPECT_EQ(scene(), "Begin") << "second start: not straight to the main menu";
    // Searched by name in the whole world, so a popup left anywhere would be found, not just one
    // under the canvas.
    EXPECT_EQ(s->world().find("PopupAskAge"), nullptr) << "second start: the age question again";
    EXPECT_EQ(s->coins(), coins) << "second start: the balance";
    EXPECT_EQ(s->store().getInt(MyConstan::KeyLevel), 2) << "second start: the level";
    EXPECT_EQ(s->store().getInt(MyConstan::KeyAgePlayer), 2) << "second start: the age";
}

}  // namespace
}  // namespace gr::test
