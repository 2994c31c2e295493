// Where the shared HUD lands on the screen shapes the game meets (16:9, a wide
// phone, a 4:3 tablet): every piece on screen, in its corner, clear of the others.
#include "HudScene.hpp"

namespace gr::test {
namespace {

// Builds the HUD at each of three screen sizes and compares the boxes of its pieces with the
// screen edges and with one another. Limits are mostly fractions of the width or height, so one
// set of checks serves all shapes. Boxes are in pixels with y growing downward, so a small top
// means high on the screen. Popups and the control panel are opened by taps and given time to
// finish moving before they are measured.
struct Size {
    int w, h;
};

class HudLayout : public ::testing::TestWithParam<Size> {
protected:
    HudScene s{GetParam().w, GetParam().h};
    float W() const { return float(GetParam().w); }
    float H() const { return float(GetParam().h); }
    void SetUp() override { ASSERT_TRUE(s.loaded); }

    ScreenBox scoreCluster() {
        ScreenBox b = s.spriteBox("Bg_Score/ScoreBar/Frame");
        for (int k = 0; k < 6; ++k) {
            ScreenBox d = s.spriteBox("Bg_Score/Digit" + std::to_string(k));
            // Grows the box around the frame until it holds all six digits, so the overlap checks
            // treat score and bar as one piece.
            b = {std::min(b.left, d.left), std::min(b.top, d.top), std::max(b.right, d.right), std::max(b.bottom, d.bottom)};
        }
        return b;
    }
};

TEST_P(HudLayout, TheCornersHoldTheirPiecesOnScreenAndApart) {
    const float margin = 4;
    ScreenBox score = scoreCluster(), lives = s.spriteBox("Bg_Life"), pause = s.spriteBox("PauseButton");
    ScreenBox corner = s.widgetBox("Canvas/MenuTopRight/MenuRight"), tab = s.widgetBox("Canvas/PanelControl/BtShowHide");
    const std::pair<const char*, ScreenBox> all[] = {
        {"score", score}, {"lives", lives}, {"pause", pause}, {"corner", corner}, {"tab", tab}};
    for (auto& [name, b] : all) EXPECT_TRUE(b.inside(W(), H(), margin)) << name << " " << b;

    EXPECT_LT(score.right, W() * 0.4f);
    EXPECT_LT(score.bottom, H() * 0.25f);
    EXPECT_NEAR(lives.cx(), W() / 2, 1);
    EXPECT_GT(corner.left, W() * 0.6f);
    EXPECT_LT(corner.bottom, H() * 0.25f);
    EXPECT_GT(pause.left, W() * 0.8f);
    EXPECT_GT(pause.top, H() * 0.75f);
    EXPECT_LT(tab.right, W() * 0.2f);

    // Starting j after i compares each pair once and no piece with itself: five pieces make ten
    // pairs.
    for (std::size_t i = 0; i < std::size(all); ++i)
        for (std::size_t j = i + 1; j < std::size(all); ++j)
            EXPECT_FALSE(all[i].second.overlaps(all[j].second)) << all[i].first << " " << all[j].first;
}

TEST_P(HudLayout, ScoreDigitsRunLeftToRightAboveTheBar) {
    // Begins left of the screen, so the first digit passes and each later one must lie further
    // right.
    float x = -1;
    for (int k = 0; k < 6; ++k) {
        ScreenBox d = s.spriteBox("Bg_Score/Digit" + std::to_string(k));
        EXPECT_GT(d.cx(), x) << k;
        x = d.cx();
        // The least height scales with the screen: 30 pixels at 720, 45 at 1080 and 32 at 768.
        EXPECT_GE(d.height(), 30.0f * H() / 720) << "digits stay readable";
    }
    EXPECT_LT(s.spriteBox("Bg_Score/Digit0").bottom, s.spriteBox("Bg_Score/ScoreBar/Frame").top);
}

TEST_P(HudLayout, TheHiddenControlPanelLeavesOnlyItsButtonOnScreen) {
    // The closed panel lies beyond the left edge, with half a pixel allowed for rounding, while
    // its button sticks out into view.
    EXPECT_LE(s.widgetBox("Canvas/PanelControl").right, 0.5f);
    ScreenBox tab = s.widgetBox("Canvas/PanelControl/BtShowHide");
    EXPECT_GE(tab.left, 0.0f);

    s.tapWidget("Canvas/PanelControl/BtShowHide");
    s.h.seconds(0.5);
    for (const char* b : {"BtTouch", "BtSensor", "BtGamePad", "BtShowHide", "Title"})
        EXPECT_TRUE(s.widgetBox(std::string("Canvas/PanelControl/") + b).inside(W(), H())) << b;
    EXPECT_FALSE(s.widgetBox("Canvas/PanelControl/BtShowHide").overlaps(s.widgetBox("Canvas/PanelControl/BtTouch")));
}

TEST_P(HudLayout, PopupsFitTheScreen) {
    s.tapWidget("Canvas/MenuTopRight/MenuRight/BtPause");
    s.h.seconds(0.3);  // the opening pop has settled
    for (const char* b : {"Panel", "Panel/Title", "Panel/BtContinue", "Panel/BtBack", "Panel/BtOption"})
        EXPECT_TRUE(s.widgetBox(std::string("Canvas/PopupPause/") + b).inside(W(), H())) << b;

    // The options are reached from the open pause popup, so this part depends on the tap at the
    // top of the test.
    s.tapWidget("Canvas/PopupPause/Panel/BtOption");
    s.h.seconds(0.3);
    for (const char* b : {"Panel", "Panel/Title", "Panel/BtTouch", "Panel/BtSensor", "Panel/BtGamepad", "Panel/BtMusicBg",
                          "Panel/BtSoundFx", "Panel/BtBack"})
        EXPECT_TRUE(s.widgetBox(std::string("Canvas/Options/PopupOption/") + b).inside(W(), H())) << b;
}

TEST_P(HudLayout, TheStickSitsBottomLeftClearOfTheControlPanelButton) {
    // The stick belongs to game-pad mode, so this test builds its own scene with mode 3 instead of
    // using the fixture's.
    HudScene pad(GetParam().w, GetParam().h, 3);
    ScreenBox stick = pad.widgetBox("Canvas/Joystick");
    EXPECT_TRUE(stick.inside(W(), H(), 4)) << stick;
    EXPECT_LT(stick.right, W() * 0.35f);
    EXPECT_GT(stick.top, H() * 0.5f);
    EXPECT_FALSE(stick.overlaps(pad.widgetBox("Canvas/PanelControl/BtShowHide")));
}

// Runs every test above once per size; the function names the runs after the screen, such as
// 1280x720, so a failure shows its shape.
INSTANTIATE_TEST_SUITE_P(Screens, HudLayout, ::testing::Values(Size{1280, 720}, Size{2400, 1080}, Size{1024, 768}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
}  // namespace gr::test
