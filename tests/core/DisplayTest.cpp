// The in-level numbers and bars, the hint, the clock, and the fit to the screen.
#include <gtest/gtest.h>

#include "core/Backgrounds.hpp"
#include "core/GameManager.hpp"
#include "core/HealthScript.hpp"
#include "core/MyConstan.hpp"
#include "core/PopUpFishAbleEat.hpp"
#include "core/ScoreFishScript.hpp"
#include "menus/BackgroundManager.hpp"
#include "menus/TimeScript.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

// These tests load a small scene, set scores, times or screen sizes by hand, let frames run, and
// then read the result back from sprites, scales and active flags. Digits are read through the
// sprite: the helper here gives the name of an object's sprite, whose last character is taken as
// the digit shown, and "?" when the object or its renderer is missing. Popups and labels are
// checked both during and after their time on screen. The screen-fit cases build a harness for one
// window size each and compare the scales with the width-to-height ratio.
std::string shown(GameObject* g) {
    auto* r = g ? g->getComponent<SpriteRenderer>() : nullptr;
    return r ? r->sprite.name : "?";
}

TEST(Display, TheCounterShowsSixDigitsWithLeadingZeros) {
    Harness h;
    ASSERT_TRUE(h.load("core/Display"));
    auto* p = h.world().findWithTag(MyConstan::TagPlayer)->getComponent<HealthScript>();
    h.frame();
    p->scores = 1230;
    h.seconds(0.7);  // first refresh after 0.5 s, then every 0.1 s
    std::string digits;
    // Place 0 is the leftmost, so 1230 reads 0, 0, 1, 2, 3, 0 from d0 to d5.
    for (int k = 0; k < 6; ++k) digits += shown(h.find("Score/d" + std::to_string(k))).back();
    EXPECT_EQ(digits, "001230");
}

TEST(Display, LabelsHideLeadingDigitsButKeepTensAndUnits) {
    Harness h;
    ASSERT_TRUE(h.load("core/Display"));
    struct Case {
        int points;
        std::string visible;  // digits k0..k5, '-' hidden
    };
    // The last two places stay on even when the tens digit is zero: 5 reads "05", while 120 needs
    // three places and hides the first three.
    for (Case c : {Case{30, "----30"}, Case{5, "----05"}, Case{1230, "--1230"}, Case{120, "---120"}}) {
        GameObject* label = h.world().instantiate(h.world().loadResource("core/ScoreLabel"), Vec3{0, 0, -2});
        label->getComponent<ScoreFishScript>()->scores = c.points;
        h.frame();
        std::string got;
        for (int k = 0; k < 6; ++k) {
            GameObject* d = label->child(k);
            got += d->activeSelf() ? shown(d).back() : '-';
        }
        EXPECT_EQ(got, c.visible) << c.points;
        float y = label->transform().position().y;
        h.seconds(1);
        EXPECT_NEAR(label->transform().position().y - y, 1.0f, 0.05f);  // rises a unit a second
        // With the second already run this makes 3.1 s, just past the label's life. The label has
        // to be gone before the next case, because the lookup below goes by its name.
        h.seconds(2.1);
        EXPECT_EQ(h.find("ScoreLabel(Clone)"), nullptr);  // gone after 3 s
    }
}

TEST(Display, TheBarFillsTowardTheDoubledTargetAndFreezesAtTheEnd) {
    Harness h;
    ASSERT_TRUE(h.load("core/Display"));
    auto* p = h.world().findWithTag(MyConstan::TagPlayer)->getComponent<HealthScript>();
    h.frame();
    auto* gm = h.world().find("Scripts")->getComponent<GameManager>();
    gm->stopAllRoutines();  // no end check: 700 would win at once
    p->scores = 700;
    h.seconds(0.4);
    // The scale is score over target and is not held at 1: 700 of 600 gives about 1.167.
    EXPECT_NEAR(h.find("Bar")->transform().localScale().x, 700.0f / 600.0f, 1e-4);
    gm->endGame = true;
    // A bar that still followed the score would drop to 100 / 600, about 0.167. Keeping the old
    // scale shows that the end of the level stops it.
    p->scores = 100;
    h.seconds(0.4);
    EXPECT_NEAR(h.find("Bar")->transform().localScale().x, 700.0f / 600.0f, 1e-4);
}

TEST(Display, TheHintShowsTheNewlyEdibleKindAfterTheFirstStep) {
    Harness h;
    ASSERT_TRUE(h.load("core/Arena"));
    h.seconds(0.15);
    auto* hint = h.get<PopUpFishAbleEat>("popUpFishEatAble");
    hint->AddToPlayer();  // shows the two first kinds, then counts down
    EXPECT_TRUE(hint->grfish[0]->activeSelf());
    h.seconds(4);
    EXPECT_FALSE(hint->grfish[0]->activeSelf());
    auto* p = h.world().findWithTag(MyConstan::TagPlayer)->getComponent<HealthScript>();
    // One level 1 meal brings 10 points, so 199 becomes 209 and passes the first growth step above
    // 200. The hint is triggered by the meal, not by setting the score.
    p->scores = 199;
    GameObject* f = h.world().instantiate(h.world().loadResource("core/Fish"), Vec3{0.8f, 0, 0});
    f->getComponent<HealthScript>()->level = 1;
    h.frames(3);
    ASSERT_EQ(p->level, 4);
    EXPECT_TRUE(hint->grfish[2]->activeSelf());
    EXPECT_FALSE(hint->grfish[0]->activeSelf());
    EXPECT_FALSE(hint->grfish[3]->activeSelf());
    // Still shown 2.5 s after the step and hidden by 4 s, which brackets the display time without
    // fixing its exact frame.
    h.seconds(2.5);
    EXPECT_TRUE(hint->grfish[2]->activeSelf());
    h.seconds(1.5);
    EXPECT_FALSE(hint->grfish[2]->activeSelf());  // hidden after about 3 s
}

TEST(Display, ClockDigitsRoundHalvesToEven) {
    struct Case {
        float t;
        int minutes, tens, units;
    };
    // 59.5 rounds to 60 and carries into the minutes as 1:00; 2.5 goes down to 2 and 3.5 up to 4.
    // 754 s is 12:34, but there is one minutes digit and it stops at 9, while the seconds stay 34.
    for (Case c : {Case{59.5f, 1, 0, 0}, Case{2.5f, 0, 0, 2}, Case{3.5f, 0, 0, 4}, Case{61.2f, 1, 0, 1},
                   Case{754, 9, 3, 4}}) {
        EXPECT_EQ(TimeScript::digitAt(c.t, 1), c.minutes) << c.t;
        EXPECT_EQ(TimeScript::digitAt(c.t, 2), c.tens) << c.t;
        EXPECT_EQ(TimeScript::digitAt(c.t, 3), c.units) << c.t;
        EXPECT_EQ(TimeScript::digitAt(c.t, 0), 0);
    }
}

// The expected stretch is the screen's ratio over 16:9: 2000x1000 gives 2 / 1.7778 = 1.125 and
// 1024x768 gives 1.3333 / 1.7778 = 0.75.
struct Screen {
    int w, h;
    float stretch;
};
class ScreenFit : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreenFit, StretchesByTheScreenRatio) {
    // The static pointer outlives a harness, so it is cleared before the next case loads its
    // scene.
    BackgroundManager::instance = nullptr;
    HarnessOptions o;
    o.width = GetParam().w;
    o.height = GetParam().h;
    Harness h(o);
    ASSERT_TRUE(h.load("core/Fit"));
    h.frame();
    EXPECT_NEAR(h.find("Frame")->transform().localScale().x, GetParam().stretch, 1e-3);
    GameObject* bg0 = h.find("BG/b0");
    ASSERT_NE(bg0, nullptr);  // background 0 in use, shown
    EXPECT_NEAR(bg0->transform().localScale().x, GetParam().stretch, 1e-3);
    EXPECT_NEAR(bg0->transform().position().z, 2, 1e-4);
    // Half-height 5: the set is scaled by 5 / 3.9 and sits at y = -0.5, z = 8.
    GameObject* set = h.find("BG");
    EXPECT_NEAR(set->transform().localScale().y, 5.0f / 3.9f, 1e-4);
    EXPECT_NEAR(set->transform().position().y, -0.5f, 1e-4);
    EXPECT_NEAR(set->transform().position().z, 8, 1e-4);
    // Both sides are cast to float first; whole-number division would turn 1280 / 720 into 1.
    float ratio = float(GetParam().w) / float(GetParam().h);
    EXPECT_NEAR(h.find("BachGround")->transform().localScale().x, ratio / 1.7791667f, 1e-4);
    EXPECT_NEAR(h.find("Gui")->transform().localScale().y, ratio * 0.1f, 1e-4);
}
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenFit,
                         ::testing::Values(Screen{1280, 720, 1.0f}, Screen{1920, 1080, 1.0f},
                                           Screen{2000, 1000, 1.125f}, Screen{1024, 768, 0.75f}));

// 854 / 480 is 1.7791667, the divisor used for this object in the cases above, so here the scale
// comes out as 1.
TEST(ScreenFit, FixSizeOn854By480IsOne) {
    HarnessOptions o;
    o.width = 854;
    o.height = 480;
    Harness h(o);
    ASSERT_TRUE(h.load("core/Fit"));
    h.frame();
    EXPECT_NEAR(h.find("BachGround")->transform().localScale().x, 1.0f, 1e-3);
}

}  // namespace
}  // namespace gr::test
