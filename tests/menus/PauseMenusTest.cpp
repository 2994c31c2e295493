// The in-level menus of the shared HUD, driven by taps: every way into and out
// of a menu stops or runs the game clock, and the menus open and close.
#include "HudScene.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/ui/Image.hpp"

namespace gr::test {
namespace {

// Checks each menu by what is open, what is stored and whether game time moves. The PauseMenus
// tests each get a newly loaded level from the fixture, and within a test the taps build on one
// another, so their order matters. The PauseMenusStart tests build the scene themselves, because
// the control type has to be in the store before the level loads. The last test leaves the menus
// and steers the fish by script and by gamepad under game-pad control.
constexpr const char* kPausePopup = "Canvas/PopupPause";
constexpr const char* kOptions = "Canvas/Options/PopupOption";

// GoogleTest builds a new fixture for each test, so no open popup, stopped clock or stored setting
// carries over. The scene uses the defaults: 1280 by 720 with control type 1.
class PauseMenus : public ::testing::Test {
protected:
    HudScene s;
    // The level is loaded in the constructor of s, where ASSERT macros cannot be used. Failing
    // here keeps the test body from running on a scene that is not there.
    void SetUp() override { ASSERT_TRUE(s.loaded); }

    // The game clock stands still: game time does not move over a few frames.
    void expectStopped() {
        // The scale alone would not show that time really stands still, so game time is compared
        // over five frames as well. These frames do run, so a caller's scene is five frames
        // further on afterwards.
        EXPECT_EQ(s.clock(), 0.0f);
        double t = s.gameTime();
        s.h.frames(5);
        EXPECT_EQ(s.gameTime(), t);
    }
    // The counterpart: the scale must be exactly 1, not just above 0, and time must grow. It also
    // advances five frames.
    void expectRunning() {
        EXPECT_EQ(s.clock(), 1.0f);
        double t = s.gameTime();
        s.h.frames(5);
        EXPECT_GT(s.gameTime(), t);
    }
};

TEST_F(PauseMenus, TheLevelStartsRunningWithEveryMenuClosed) {
    expectRunning();
    EXPECT_FALSE(s.active(kPausePopup));
    EXPECT_FALSE(s.active(kOptions));
    EXPECT_TRUE(s.active("Canvas/MenuTopRight/MenuRight"));
}

TEST_F(PauseMenus, CornerPauseStopsTheClockAndContinueRunsIt) {
    s.tapWidget("Canvas/MenuTopRight/MenuRight/BtPause");
    EXPECT_TRUE(s.active(kPausePopup));
    expectStopped();

    s.tapWidget("Canvas/PopupPause/Panel/BtContinue");
    EXPECT_FALSE(s.active(kPausePopup));
    expectRunning();
}

TEST_F(PauseMenus, PlayFieldPauseButtonPausesOnlyWhilePlaying) {
    s.tapSprite("PauseButton");
    EXPECT_TRUE(s.active(kPausePopup));
    expectStopped();

    // Pressed again behind the open popup: still paused, still open.
    s.tapSprite("PauseButton");
    EXPECT_TRUE(s.active(kPausePopup));
    expectStopped();

    s.tapWidget("Canvas/PopupPause/Panel/BtContinue");
    expectRunning();

    // Set by hand to put the level in its ended state without playing it. The button is then
    // ignored: no popup, and the clock keeps running.
    s.manager()->endGame = true;
    s.tapSprite("PauseButton");
    EXPECT_FALSE(s.active(kPausePopup));
    expectRunning();
}

// Opening the options closes the pause popup, yet the clock must not start in between. Back is
// then the step that runs it again.
TEST_F(PauseMenus, OptionsOpenedFromThePauseKeepTheClockStoppedAndBackResumesPlay) {
    s.tapWidget("Canvas/MenuTopRight/MenuRight/BtPause");
    s.tapWidget("Canvas/PopupPause/Panel/BtOption");
    EXPECT_FALSE(s.active(kPausePopup));
    EXPECT_TRUE(s.active(kOptions));
    expectStopped();

    s.tapWidget("Canvas/Options/PopupOption/Panel/BtBack");
    EXPECT_FALSE(s.active(kOptions));
    EXPECT_FALSE(s.active(kPausePopup));  // straight back to play, not into the pause popup
    expectRunning();
}

TEST_F(PauseMenus, BackToTheMapRunsTheClockOnceTheLoadIsAccepted) {
    s.tapWidget("Canvas/MenuTopRight/MenuRight/BtPause");
    s.tapWidget("Canvas/PopupPause/Panel/BtBack");
    // Read before the two extra frames, so the clock must be running by the time the tap has
    // landed and not only once the map is up.
    EXPECT_EQ(s.clock(), 1.0f);
    s.h.frames(2);
    EXPECT_EQ(s.world().activeSceneName(), "MapLoading2");
}

// Esc (a desktop's key, a phone's back button) through the input path: it
// pauses the play, and closes whatever is on top, one step at a time.
TEST_F(PauseMenus, EscPausesThePlayAndClosesTheTopPopupFirst) {
    s.h.key("Escape");
    s.h.frames(2);
    EXPECT_TRUE(s.active(kPausePopup));
    expectStopped();

    s.h.key("Escape");
    s.h.frames(2);
    EXPECT_FALSE(s.active(kPausePopup));
    expectRunning();

    // Pause, then options over it: Esc closes the options and play resumes.
    s.h.key("Escape");
    s.h.frames(2);
    // The options take the place of the pause popup instead of lying over it, so a single Esc is
    // enough to get back to play.
    s.tapWidget("Canvas/PopupPause/Panel/BtOption");
    ASSERT_TRUE(s.active(kOptions));
    s.h.key("Escape");
    s.h.frames(2);
    EXPECT_FALSE(s.active(kOptions));
    EXPECT_FALSE(s.active(kPausePopup));
    expectRunning();
}

// Esc has two possible effects here, and closing the panel must win: the pause popup stays closed
// and the clock runs.
TEST_F(PauseMenus, EscClosesTheOpenControlPanel) {
    s.tapWidget("Canvas/PanelControl/BtShowHide");
    expectStopped();
    s.h.key("Escape");
    s.h.frames(2);
    EXPECT_FALSE(s.active(kPausePopup));
    expectRunning();
}

// The same rule as for the play-field button: after the end of the level Esc neither pauses nor
// opens anything.
TEST_F(PauseMenus, EscDoesNothingOnceTheLevelHasEnded) {
    s.manager()->endGame = true;
    s.h.key("Escape");
    s.h.frames(2);
    EXPECT_FALSE(s.active(kPausePopup));
    expectRunning();
}

TEST_F(PauseMenus, ControlPanelToggleStopsAndRunsTheClock) {
    s.tapWidget("Canvas/PanelControl/BtShowHide");
    expectStopped();
    s.h.seconds(0.5);  // the slide runs on the real clock
    // A left edge at 0 or more means the button has slid fully in from the left side of the
    // screen. Below, a right edge under 0 means it is fully out again.
    EXPECT_GE(s.widgetBox("Canvas/PanelControl/BtTouch").left, 0.0f);

    s.tapWidget("Canvas/PanelControl/BtShowHide");
    expectRunning();
    s.h.seconds(0.5);
    EXPECT_LT(s.widgetBox("Canvas/PanelControl/BtTouch").right, 0.0f);
}

TEST_F(PauseMenus, ChoosingAControlOnThePanelStoresItClosesThePanelAndSetsTheStick) {
    struct Case {
        const char* button;
        int type;
        bool stick;
    };
    // The level starts with type 1, so BtTouch comes last; placed first it would store the value
    // already there and prove nothing. The stick goes on for type 3 and off again for type 2.
    for (Case c : {Case{"BtGamePad", 3, true}, Case{"BtSensor", 2, false}, Case{"BtTouch", 1, false}}) {
        SCOPED_TRACE(c.button);
        s.tapWidget("Canvas/PanelControl/BtShowHide");
        // The button is off screen until the slide has finished, so a tap before that would miss
        // it.
        s.h.seconds(0.5);
        ASSERT_EQ(s.clock(), 0.0f);
        s.tapWidget(std::string("Canvas/PanelControl/") + c.button);
        EXPECT_EQ(s.world().store.getInt(MyConstan::Key_TypeController), c.type);
        EXPECT_EQ(s.active("Canvas/Joystick"), c.stick);
        expectRunning();
        s.h.seconds(0.5);
        EXPECT_LT(s.widgetBox("Canvas/PanelControl/BtTouch").right, 0.0f);
    }
}

TEST_F(PauseMenus, TheChosenControlIsTintedOnThePanel) {
    s.tapWidget("Canvas/PanelControl/BtShowHide");
    s.h.seconds(0.5);
    s.tapWidget("Canvas/PanelControl/BtSensor");
    // White is the untinted colour. The lookup also finds inactive objects, so the panel need not
    // be open when the colours are read.
    auto tint = [&](const char* b) { return s.object(std::string("Canvas/PanelControl/") + b)->getComponent<Image>()->color; };
    EXPECT_NE(tint("BtSensor"), Color(1, 1, 1, 1));
    EXPECT_EQ(tint("BtTouch"), Color(1, 1, 1, 1));
    EXPECT_EQ(tint("BtGamePad"), Color(1, 1, 1, 1));
}

TEST_F(PauseMenus, OptionBackShowsTheStickOnlyForTheGamePad) {
    // Type 3 goes first because the stick is hidden at the start: it has to appear for 3 and then
    // disappear for 1.
    for (int type : {3, 1}) {
        SCOPED_TRACE(type);
        s.tapWidget("Canvas/MenuTopRight/MenuRight/BtPause");
        s.tapWidget("Canvas/PopupPause/Panel/BtOption");
        s.tapWidget(type == 3 ? "Canvas/Options/PopupOption/Panel/BtGamepad" : "Canvas/Options/PopupOption/Panel/BtTouch");
        EXPECT_EQ(s.world().store.getInt(MyConstan::Key_TypeController), type);
        s.tapWidget("Canvas/Options/PopupOption/Panel/BtBack");
        EXPECT_EQ(s.active("Canvas/Joystick"), type == 3);
        expectRunning();
    }
}

TEST_F(PauseMenus, EachOptionToggleStoresItsSettingAndShowsIt) {
    struct Case {
        const char* button;
        const char* key;
        int after;  // from the first-run value 1
    };
    const std::string panel = "Canvas/Options/PopupOption/Panel/";
    s.tapWidget("Canvas/MenuTopRight/MenuRight/BtPause");
    s.tapWidget("Canvas/PopupPause/Panel/BtOption");
    // The taps add up within one open popup. Music goes from 1 to 2 and, with the last tap, back
    // to 1. The controls are a choice and not a switch, so the second tap on BtGamepad leaves 3 in
    // place.
    for (Case c : {Case{"BtMusicBg", MyConstan::Key_Music_Bg, 2}, Case{"BtSoundFx", MyConstan::Key_SoundFx, 2},
                   Case{"BtSensor", MyConstan::Key_TypeController, 2}, Case{"BtGamepad", MyConstan::Key_TypeController, 3},
                   Case{"BtGamepad", MyConstan::Key_TypeController, 3}, Case{"BtMusicBg", MyConstan::Key_Music_Bg, 1}}) {
        SCOPED_TRACE(c.button);
        s.tapWidget(panel + c.button);
        EXPECT_EQ(s.world().store.getInt(c.key), c.after);
        // A control just tapped is always the chosen one and so shows as on; music and effects are
        // on only when 1 is stored. Making a std::string compares the text of the keys and not
        // their addresses.
        bool on = c.key == std::string(MyConstan::Key_TypeController) || c.after == 1;
        EXPECT_EQ(s.object(panel + c.button)->getComponent<Image>()->sprite.name, on ? "ui/toggle_on" : "ui/toggle_off");
    }
    // Only the chosen control is on.
    EXPECT_EQ(s.object(panel + "BtTouch")->getComponent<Image>()->sprite.name, "ui/toggle_off");
    EXPECT_EQ(s.object(panel + "BtSensor")->getComponent<Image>()->sprite.name, "ui/toggle_off");
}

TEST(PauseMenusStart, TheOptionsStoreTheFirstRunValuesWhenTheLevelStarts) {
    // Control type 0 makes HudScene skip its own write, so the value 1 found below must come from
    // the level's start.
    HudScene s(1280, 720, 0);
    ASSERT_TRUE(s.loaded);
    for (const char* key : {MyConstan::Key_TypeController, MyConstan::Key_Music_Bg, MyConstan::Key_SoundFx})
        EXPECT_EQ(s.world().store.getInt(key), 1) << key;
    EXPECT_EQ(s.object("Canvas/Options/PopupOption/Panel/BtTouch")->getComponent<Image>()->sprite.name, "ui/toggle_on");
    EXPECT_FALSE(s.active("Canvas/Joystick"));
}

TEST(PauseMenusStart, TheGamePadStickShowsWhenTheLevelStartsUnderGamePadControl) {
    // Type 3 is stored before the load, so the stick and the option toggle must be right without
    // any tap.
    HudScene s(1280, 720, 3);
    ASSERT_TRUE(s.loaded);
    EXPECT_TRUE(s.active("Canvas/Joystick"));
    EXPECT_EQ(s.object("Canvas/Options/PopupOption/Panel/BtGamepad")->getComponent<Image>()->sprite.name, "ui/toggle_on");
}

TEST_F(PauseMenus, AtTheEndOfTheLevelTheCornerPanelAndThePanelButtonGo) {
    s.manager()->endGame = true;
    // The two go at different times: the corner panel within 0.25 seconds of the end, the panel
    // button within 0.5.
    s.h.seconds(0.25);
    EXPECT_FALSE(s.active("Canvas/MenuTopRight/MenuRight"));
    s.h.seconds(0.25);
    EXPECT_FALSE(s.active("Canvas/PanelControl/BtShowHide"));
}

}  // namespace
}  // namespace gr::test

namespace gr::test {
namespace {

// Under game-pad control the on-screen stick is shown but idle: an axis set by
// an input script, or a physical gamepad, steers the fish all the same.
TEST(StickAxes, AScriptAxisAndAGamepadWinOverAnIdleOnScreenStick) {
    HudScene s(1280, 720, MyConstan::Value_TypeController_GamePad);
    ASSERT_TRUE(s.loaded);
    ASSERT_TRUE(s.active("Canvas/Joystick"));
    GameObject* fish = s.world().findWithTag(MyConstan::TagPlayer);
    InputScript script;
    std::string error;
    // The script holds one entry, at time 0, that pushes the vertical axis fully up. Feeding it
    // with time 0 applies it.
    ASSERT_TRUE(script.parse("0 axis Vertical 1\n", error)) << error;
    script.feed(0, s.world().input);
    float y0 = fish->transform().position().y;
    s.h.seconds(0.5);
    // Full push moves the fish 3 units a second, so half a second gives 1.5; the tolerance allows
    // for the uneven first and last frames.
    EXPECT_NEAR(fish->transform().position().y - y0, 1.5f, 0.06f);

    // The script's axis is set back to 0 first, so that the downward move below can come only from
    // the gamepad.
    script = {};
    ASSERT_TRUE(script.parse("0 axis Vertical 0\n", error)) << error;
    script.feed(0, s.world().input);
    s.world().input.setGamepadConnected(true);
    s.world().input.setGamepadStick({0, -1});
    // One frame lets the pad's push take hold before the new starting height is read.
    s.h.frame();
    y0 = fish->transform().position().y;
    s.h.seconds(0.5);
    EXPECT_NEAR(fish->transform().position().y - y0, -1.5f, 0.06f);
    EXPECT_LT(s.world().input.axis("Vertical"), -0.9f);  // the stick shows the pad's push

    // Releasing the pad must bring the axis back to exactly 0, with no push left over from the
    // stick that mirrored it.
    s.world().input.setGamepadStick({0, 0});
    s.h.frames(2);
    EXPECT_EQ(s.world().input.axis("Vertical"), 0.0f);  // let go: back to rest
}

}  // namespace
}  // namespace gr::test
