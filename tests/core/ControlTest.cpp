// Steering the player's fish: touch drags, the stick, the tilt sensor, the type switch.
#include <gtest/gtest.h>

#include "core/FishPlayerScript.hpp"
#include "core/HealthScript.hpp"
#include "core/MyConstan.hpp"
#include "menus/MenuOptionPlay.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

class Control : public ::testing::Test {
protected:
    Harness h;
    GameObject* fish = nullptr;
    FishPlayerScript* control = nullptr;

    void start(int type) {
        h.store().setInt(MyConstan::Key_TypeController, type);
        ASSERT_TRUE(h.load("core/Control"));
        h.frame();
        fish = h.world().findWithTag("Player");
        control = fish->getComponent<FishPlayerScript>();
    }
    Vec3 at() const { return fish->transform().position(); }
    // 1280x720 and a camera half-height of 5: 72 pixels per unit.
    static constexpr float kPx = 72.0f;
};

TEST_F(Control, TouchDragCarriesTheFishOneToOneAndTurnsIt) {
    start(MyConstan::Value_TypeController_Touch);
    Vec3 before = at();
    float x = 400, y = 500;
    h.pointerDown(x, y);
    h.frame();
    h.pointerMove(x - 1, y);  // the marker comes to the finger
    h.frame();
    for (int i = 0; i < 12; ++i) {  // then 2 units to the left in 12 moves
        x -= 2 * kPx / 12;
        h.pointerMove(x - 1, y);
        h.frame();
    }
    EXPECT_NEAR(at().x, before.x - 2, 0.02);
    EXPECT_NEAR(at().y, before.y, 0.02);
    EXPECT_TRUE(control->quayDau);  // faces its motion
    for (int i = 0; i < 12; ++i) {
        x += 2 * kPx / 12;
        h.pointerMove(x - 1, y);
        h.frame();
    }
    EXPECT_NEAR(at().x, before.x, 0.02);
    EXPECT_FALSE(control->quayDau);
    h.pointerUp(x - 1, y);
    h.frame();
    Vec3 lifted = at();
    h.frames(10);
    EXPECT_NEAR(at().x, lifted.x, 1e-4);  // lifting leaves it where it is
    EXPECT_EQ(fish->parent(), nullptr);
}

TEST_F(Control, StickFullLeftMovesATurnedFishLeftAtThreeUnitsPerSecond) {
    start(MyConstan::Value_TypeController_GamePad);
    h.world().input.setAxis("Horizontal", -1);
    h.frames(2);  // it turns to face left
    ASSERT_TRUE(control->quayDau);
    float x0 = at().x;
    h.seconds(1);
    EXPECT_NEAR(at().x - x0, -3.0f, 0.06f);
    h.world().input.setAxis("Horizontal", 0);
    h.world().input.setAxis("Vertical", 1);
    float y0 = at().y;
    h.seconds(0.5);
    EXPECT_NEAR(at().y - y0, 1.5f, 0.06f);
}

TEST_F(Control, TiltSpeedIsFiveTimesTheFishSpeedAndCarriesABoost) {
    start(MyConstan::Value_TypeController_Sensor);
    ASSERT_NEAR(control->speed, 8.0f, 1e-4);  // 5 × 1.6 at start
    h.world().input.setAcceleration({0, 0, -1});  // flat: still
    h.frames(2);
    float x0 = at().x;
    h.seconds(0.5);
    EXPECT_NEAR(at().x, x0, 1e-4);
    h.world().input.setAcceleration({0.5f, 0, -0.8660254f});  // normalised x 0.5
    h.frame();
    x0 = at().x;
    h.seconds(0.25);
    EXPECT_NEAR((at().x - x0) / 0.25, 20.0f, 0.5f);
    // A speed boost as the speed item gives it: 1.5 times, for 5 s of step time.
    control->isUpSpeed = true;
    control->speed *= 1.5f;
    control->timeUpSpeed = 5;
    h.frame();
    x0 = at().x;
    h.seconds(0.25);
    EXPECT_NEAR((at().x - x0) / 0.25, 30.0f, 0.8f);
}

TEST_F(Control, TheBoostEndsAfterFiveSecondsOfStepTimeWhateverTheFrameRate) {
    start(MyConstan::Value_TypeController_Touch);
    control->timeUpSpeed = 0;
    h.frame();
    control->isUpSpeed = true;
    control->speed = 12;
    control->timeUpSpeed = 5;
    int frames = 0;
    while (control->isUpSpeed && frames < 1000) {
        h.world().step(1.0f / 30.0f);  // a slow device: the count is in frames, not seconds
        ++frames;
    }
    EXPECT_NEAR(frames, 251, 1);  // 250 frames of 0.02 s, then the frame that ends it
    EXPECT_NEAR(control->speed, 8.0f, 1e-4);
}

TEST_F(Control, AChangedControlTypeTakesEffectOnTheNextFrame) {
    start(MyConstan::Value_TypeController_Touch);
    auto* options = h.world().createObject("Options")->addComponent<MenuOptionPlay>();
    h.frame();
    h.world().input.setAxis("Horizontal", 1);
    float x0 = at().x;
    h.frames(5);
    EXPECT_NEAR(at().x, x0, 1e-4);  // the stick does nothing under touch control
    options->ClickGamepad();
    EXPECT_EQ(h.store().getInt(MyConstan::Key_TypeController), MyConstan::Value_TypeController_GamePad);
    x0 = at().x;
    h.frame();
    EXPECT_NEAR(at().x - x0, 3.0f / 60, 1e-3);
}

}  // namespace
}  // namespace gr::test
