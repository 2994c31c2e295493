// What the shared HUD shows while a level runs: the score digits and bar, the
// lives, the floating meal label, the edible-fish hint, the win banner, and the
// touch marker and stick that steer the fish.
#include "HudScene.hpp"
#include "core/PopUpFishAbleEat.hpp"
#include "core/ScoreFishScript.hpp"
#include "platform/render/Animator.hpp"
#include "platform/ui/Text.hpp"

namespace gr::test {
namespace {

// Sets the player's score and lives directly, lets the HUD run for a moment and reads back what is
// drawn: sprite names, tints, texts and boxes on screen. The HUD pieces poll the game at
// intervals, so a test has to let enough time pass between a change and its check. The two
// steering tests work the other way round, sending pointer events and measuring how far the fish
// moved in world units.
class HudDisplay : public ::testing::Test {
protected:
    HudScene s;
    void SetUp() override { ASSERT_TRUE(s.loaded); }

    std::string sprite(const std::string& path) {
        GameObject* g = s.object(path);
        auto* r = g ? g->getComponent<SpriteRenderer>() : nullptr;
        // A missing object or renderer gives an empty name, so the comparison fails with a
        // readable message instead of a crash.
        return r ? r->sprite.name : "";
    }
    // The digits a row of digit objects shows, read left to right on screen.
    std::string readDigits(GameObject* row) {
        std::vector<std::pair<float, char>> seen;
        for (int i = 0; i < row->transform().childCount(); ++i) {
            GameObject& d = row->transform().child(i)->gameObject();
            auto* r = d.getComponent<SpriteRenderer>();
            // Skips hidden digits and children that are not digits; rfind with position 0 matches
            // only names that begin with the prefix.
            if (!d.activeInHierarchy() || !r || r->sprite.name.rfind("hud/digit_", 0) != 0) continue;
            seen.push_back({d.transform().position().x, r->sprite.name.back()});
        }
        // Ordered by x position, because the order of the children need not be the order on
        // screen.
        std::sort(seen.begin(), seen.end());
        std::string out;
        for (auto& [x, c] : seen) out += c;
        return out;
    }
};

TEST_F(HudDisplay, TheCounterShowsTheScoreWithLeadingZeros) {
    s.h.seconds(0.5);  // the counter's first reading comes 0.5 s into the level
    // The counter has six places: 40506 gets one leading zero, 0 fills all six and 999999 is the
    // largest score that fits.
    for (auto [score, shown] : {std::pair{1230, "001230"}, {0, "000000"}, {40506, "040506"}, {999999, "999999"}}) {
        s.player()->scores = score;
        s.h.seconds(0.15);  // the counter reads the score every 0.1 s
        EXPECT_EQ(readDigits(s.object("Bg_Score")), shown) << score;
    }
}

TEST_F(HudDisplay, TheBarFillsFromTheLeftEdgeOfItsWindow) {
    ScreenBox window = s.spriteBox("Bg_Score/ScoreBar/Back");
    s.h.seconds(0.2);  // the bar's first reading comes 0.2 s into the level
    const int target = s.manager()->maxScores;
    for (float part : {0.25f, 0.5f, 0.9f}) {  // at the target the level ends and the bar stays
        s.player()->scores = int(target * part);
        s.h.seconds(0.15);
        ScreenBox fill = s.spriteBox("Bg_Score/ScoreBar/Fill");
        // The left edge must stay put while the width grows. A bar scaled about its centre would,
        // at a quarter full, start well inside the window.
        EXPECT_NEAR(fill.left, window.left, 1.0f) << part;
        EXPECT_NEAR(fill.width(), window.width() * part, 1.5f) << part;
        EXPECT_NEAR(fill.cy(), window.cy(), 1.0f);
    }
}

TEST_F(HudDisplay, LivesPictureAndCornerCounterFollowThePlayer) {
    auto* counter = s.object("Canvas/MenuTopRight/MenuRight/Lives/TextLifes")->getComponent<Text>();
    for (int lives : {3, 2, 1, 0}) {
        s.player()->lifes = lives;
        s.h.seconds(0.25);
        EXPECT_EQ(sprite("Bg_Life"), "hud/lives_" + std::to_string(lives));
        EXPECT_EQ(counter->text, std::to_string(lives));
    }
}

TEST_F(HudDisplay, AMealLabelShowsItsPointsRisesFadesAndGoes) {
    struct Case {
        int points;
        const char* shown;
    };
    // Labels have at least two digits, so 5 reads 05, and grow to as many as six without leading
    // zeros.
    for (Case c : {Case{30, "30"}, Case{5, "05"}, Case{120, "120"}, Case{1230, "1230"}, Case{123456, "123456"}}) {
        SCOPED_TRACE(c.points);
        GameObject* label = s.world().instantiate(s.world().loadResource("UI/ScoreFish"), Vec3{2, -1, -2});
        ASSERT_NE(label, nullptr);
        label->getComponent<ScoreFishScript>()->scores = c.points;
        s.h.frame();
        EXPECT_EQ(readDigits(label), c.shown);
        // The usual two-digit meal sits over the spot where it was eaten.
        if (std::string(c.shown).size() == 2) {
            // Digit4 and Digit5 are the last two places, so for a two-digit meal their midpoint
            // should be x 2, where the label was created.
            float mid = (label->transform().find("Digit4")->position().x + label->transform().find("Digit5")->position().x) / 2;
            EXPECT_NEAR(mid, 2.0f, 0.01f);
        }
        // The reference turns empty once the label is destroyed, while the plain pointer could no
        // longer be used to ask.
        Ref<GameObject> alive = label;
        Transform* units = label->transform().find("Digit5");
        auto* look = units->gameObject().getComponent<SpriteRenderer>();
        float y0 = units->position().y;
        // The checks fall about 0.5, 2 and 3 seconds into the label's life: readable, then risen
        // and faded, then removed.
        s.h.seconds(0.5);
        EXPECT_EQ(look->animationTint.a, 1.0f) << "clear to read at first";
        s.h.seconds(1.5);
        EXPECT_GT(units->position().y - y0, 2.0f);
        EXPECT_LT(look->animationTint.a, 0.05f) << "faded out";
        s.h.seconds(1.05);
        EXPECT_FALSE(alive);
    }
}

TEST_F(HudDisplay, TheHintRidesWithThePlayerAndShowsTheFishEdibleNow) {
    GameObject* hint = s.object("popUpFishEatAble");
    GameObject* fish = s.world().findWithTag(MyConstan::TagPlayer);
    auto* bubble = hint->getComponent<SpriteRenderer>();
    EXPECT_EQ(hint->parent(), fish);
    EXPECT_TRUE(bubble->enabled());
    EXPECT_TRUE(s.active("popUpFishEatAble/g0"));
    EXPECT_TRUE(s.active("popUpFishEatAble/g1"));
    EXPECT_FALSE(s.active("popUpFishEatAble/g2"));
    // Above the fish and clear of it.
    ScreenBox b = s.spriteBox("popUpFishEatAble"), f = s.spriteBox("Player");
    // Screen boxes count y downward, so a smaller bottom than the fish's centre means the hint
    // sits higher.
    EXPECT_LT(b.bottom, f.cy());
    EXPECT_GT(b.right, f.right);

    s.h.seconds(4.5);
    EXPECT_FALSE(bubble->enabled());
    EXPECT_FALSE(s.active("popUpFishEatAble/g0"));

    auto* p = hint->getComponent<PopUpFishAbleEat>();
    // The level and delay are set before show(), which picks the icons: at level 1 g2 appears and
    // g0 is gone, the reverse of the start.
    p->levelFish = 1;
    p->timeDelay = 3;
    p->show();
    EXPECT_TRUE(bubble->enabled());
    EXPECT_FALSE(s.active("popUpFishEatAble/g0"));
    EXPECT_TRUE(s.active("popUpFishEatAble/g2"));
}

TEST_F(HudDisplay, TheWinBannerIsInvisibleUntilTheWinThenPopsIn) {
    auto* banner = s.object("WinPopup")->getComponent<SpriteRenderer>();
    s.h.seconds(0.5);
    // The banner object is present all along, so only its tint tells whether the player can see
    // it.
    EXPECT_EQ(banner->animationTint.a, 0.0f);

    // The player needs lives left as well as the full score, or the end check could count the
    // level as lost.
    s.player()->lifes = 2;
    s.player()->scores = s.manager()->maxScores;
    s.h.seconds(0.25);  // the next end check wins
    ASSERT_TRUE(s.manager()->endGame);
    EXPECT_TRUE(s.object("WinPopup")->getComponent<Animator>()->getBool("show"));
    s.h.seconds(0.7);
    EXPECT_EQ(banner->animationTint.a, 1.0f);
    ScreenBox b = s.spriteBox("WinPopup");
    EXPECT_TRUE(b.inside(1280, 720));
    EXPECT_GT(b.width(), 500.0f);
}

TEST_F(HudDisplay, UnderTouchControlADragCarriesTheFishOneToOneOnTheMarker) {
    GameObject* fish = s.world().findWithTag(MyConstan::TagPlayer);
    Vec3 start = fish->transform().position(), scale = fish->transform().lossyScale();
    // Turns pixels into world units, so the expected distance holds at whatever zoom the camera
    // has.
    const float perUnit = Camera::main()->pixelsPerUnit();
    s.h.pointerDown(900, 500);
    s.h.frame();
    for (int i = 1; i <= 10; ++i) {
        s.h.pointerMove(900 + 12 * i, 500);
        s.h.frame();
        EXPECT_NEAR(fish->transform().lossyScale().x, scale.x, 1e-4f) << "the marker's pulse must not scale its rider";
    }
    s.h.pointerUp(1020, 500);
    s.h.frames(2);
    // The finger travels 120 pixels in ten steps of 12, but the first step only gets the drag
    // going and the fish follows the other nine, hence 108.
    EXPECT_NEAR(fish->transform().position().x - start.x, 108 / perUnit, 0.05f);
    // During the drag the fish rides on the marker; after release it must stand on its own again.
    EXPECT_EQ(fish->parent(), nullptr);
    // The marker stays where the finger was lifted.
    ScreenBox marker = s.spriteBox("touchPoint");
    EXPECT_NEAR(marker.cx(), 1020, 2);
    EXPECT_NEAR(marker.cy(), 500, 2);
}

TEST(HudStick, UnderGamePadControlTheOnScreenStickSwimsTheFish) {
    // The last argument chooses the control mode; 3 is the game pad, which brings up the stick.
    HudScene s(1280, 720, 3);
    ASSERT_TRUE(s.loaded);
    GameObject* fish = s.world().findWithTag(MyConstan::TagPlayer);
    float x0 = fish->transform().position().x;
    ScreenBox stick = s.widgetBox("Canvas/Joystick");
    s.h.pointerDown(stick.cx(), stick.cy());
    s.h.frame();
    // From the centre to the right edge is full tilt. The pointer then rests there, so the fish
    // has to keep swimming without further move events.
    s.h.pointerMove(stick.right, stick.cy());
    s.h.seconds(1);
    s.h.pointerUp(stick.right, stick.cy());
    s.h.frame();
    EXPECT_NEAR(fish->transform().position().x - x0, 3.0f, 0.3f);  // 3 units a second at full tilt
}

}  // namespace
}  // namespace gr::test
