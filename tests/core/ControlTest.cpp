// Steering the player's fish: touch drags, the stick, the tilt sensor, the type switch.
#include <gtest/gtest.h>

#include "core/FishPlayerNew.hpp"
#include "core/FishPlayerScript.hpp"
#include "core/FishScript.hpp"
#include "core/TouchControler.hpp"
#include "core/HealthScript.hpp"
#include "core/MyConstan.hpp"
#include "menus/MenuOptionPlay.hpp"
#include "platform/Methods.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/ui/Text.hpp"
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

// Desktop devices steer in every control type, through the input path: the
// arrow keys and WASD (as the stick, or as the tilt sensor under tilt control)
// and a physical gamepad's left stick (as the stick).
struct DeviceCase {
    const char* name;
    int type;
    enum { Arrow, Letter, Pad } device;
    float minSpeed, maxSpeed;  // units per second to the right over the second held
};

class DeviceSteering : public Control, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceSteering, HoldingRightMovesTheFishRight) {
    const DeviceCase c = GetParam();
    start(c.type);
    Input& in = h.world().input;
    if (c.device == DeviceCase::Pad) {
        in.setGamepadConnected(true);
        in.setGamepadStick({1, 0});
    } else {
        in.keyPress(c.device == DeviceCase::Arrow ? "Right" : "D");
    }
    h.frames(2);
    float x0 = at().x, y0 = at().y;
    h.seconds(1);
    EXPECT_GT(at().x - x0, c.minSpeed);
    EXPECT_LT(at().x - x0, c.maxSpeed);
    EXPECT_NEAR(at().y, y0, 1e-3);
    EXPECT_FALSE(control->quayDau);
    if (c.device == DeviceCase::Pad) in.setGamepadStick({0, 0});
    else in.keyRelease(c.device == DeviceCase::Arrow ? "Right" : "D");
    h.frames(20);  // the pretend tilt eases back to flat within 0.25 s
    float x1 = at().x;
    h.frames(10);
    EXPECT_NEAR(at().x, x1, 1e-4);  // let go, it stops
}

// Stick speed is 3; the key tilt of 30° reads 0.5 and the tilt speed is 8 × 5.
INSTANTIATE_TEST_SUITE_P(
    EveryType, DeviceSteering,
    ::testing::Values(DeviceCase{"ArrowUnderTouch", MyConstan::Value_TypeController_Touch, DeviceCase::Arrow, 2.9f, 3.1f},
                      DeviceCase{"LetterUnderTouch", MyConstan::Value_TypeController_Touch, DeviceCase::Letter, 2.9f, 3.1f},
                      DeviceCase{"PadUnderTouch", MyConstan::Value_TypeController_Touch, DeviceCase::Pad, 2.9f, 3.1f},
                      DeviceCase{"ArrowUnderTilt", MyConstan::Value_TypeController_Sensor, DeviceCase::Arrow, 15.0f, 20.1f},
                      DeviceCase{"LetterUnderTilt", MyConstan::Value_TypeController_Sensor, DeviceCase::Letter, 15.0f, 20.1f},
                      DeviceCase{"PadUnderTilt", MyConstan::Value_TypeController_Sensor, DeviceCase::Pad, 2.9f, 3.1f},
                      DeviceCase{"ArrowUnderStick", MyConstan::Value_TypeController_GamePad, DeviceCase::Arrow, 2.9f, 3.1f},
                      DeviceCase{"LetterUnderStick", MyConstan::Value_TypeController_GamePad, DeviceCase::Letter, 2.9f, 3.1f},
                      DeviceCase{"PadUnderStick", MyConstan::Value_TypeController_GamePad, DeviceCase::Pad, 2.9f, 3.1f}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(Control, ADeviceWithARealAccelerometerLeavesTheKeysToTheStick) {
    start(MyConstan::Value_TypeController_Sensor);
    h.world().input.accelerometerPresent = true;  // a phone with a keyboard: the sensor stays the sensor
    h.world().input.keyPress("Left");
    h.frames(2);
    float x0 = at().x;
    h.seconds(1);
    EXPECT_NEAR(at().x - x0, -3.0f, 0.1f);
}

TEST_F(Control, AOneFrameStepBackWithinTheDeadBandKeepsTheFacing) {
    start(MyConstan::Value_TypeController_Touch);
    fish->transform().translate({-0.05f, 0, 0}, false);
    h.frame();
    ASSERT_TRUE(control->quayDau);
    // The physics sync nudges a resting fish by a float step: no turn.
    Vec3 p = at();
    fish->transform().setPosition({p.x + 2e-4f, p.y, p.z});
    h.frame();
    EXPECT_TRUE(control->quayDau);
    fish->transform().setPosition({p.x + 0.05f, p.y, p.z});
    h.frame();
    EXPECT_FALSE(control->quayDau);  // a real step right turns it
}

TEST_F(Control, SlowIsCallableByNameFromSceneData) {
    start(MyConstan::Value_TypeController_Touch);
    GameObject* f = h.world().instantiate(h.world().loadResource("Fish/Fry"), Vec3{3, 0, 0});
    auto* fs = f->getComponent<FishScript>();
    ASSERT_NE(fs, nullptr);
    h.frame();
    fs->taget = f->transform().position().xy();  // at its target: the strongest brake
    fs->speed = 1;
    ASSERT_TRUE(Methods::call(fs, "slow"));
    EXPECT_NEAR(fs->speed, 0.997f, 1e-5);
}

// Without the touch marker, the swimmer fish swims the way the finger moves,
// at twice its speed, and stops when the finger lifts.
TEST(Swimmer, SwimsTheWayTheFingerMovesAndStopsOnLift) {
    Harness h;
    h.store().setInt(MyConstan::Key_TypeController, MyConstan::Value_TypeController_Touch);
    ASSERT_TRUE(h.load("core/Swim"));
    h.frame();
    GameObject* fish = h.world().findWithTag(MyConstan::TagPlayer);
    auto* swim = fish->getComponent<FishPlayerNew>();
    ASSERT_NE(swim, nullptr);
    const float speed = swim->speed;  // after its start
    EXPECT_NEAR(speed, 2.5f * 1.6f, 1e-4);
    float x = 300, y = 300;
    h.pointerDown(x, y);
    h.frame();
    float x0 = fish->transform().position().x;
    for (int i = 0; i < 30; ++i) {  // up and to the left, half a second
        x -= 4;
        y -= 4;
        h.pointerMove(x, y);
        h.frame();
    }
    Vec3 moved = fish->transform().position();
    EXPECT_NEAR(moved.x - x0, -2 * speed * 0.5f * 0.7071f, 0.15f);
    EXPECT_GT(moved.y, 0.5f);
    EXPECT_TRUE(fish->getComponent<FishPlayerScript>()->quayDau);  // faces its way
    h.pointerUp(x, y);
    h.frames(2);
    Vec3 lifted = fish->transform().position();
    h.frames(10);
    EXPECT_NEAR(fish->transform().position().x, lifted.x, 1e-4);
}

// The drag pad gets the pointer events on its widget and shows the drag.
TEST(DragPad, PointerDownDragAndUpReachTheControllerAndItsReadout) {
    Harness h;
    ASSERT_TRUE(h.load("core/DragPad"));
    h.frame();
    auto* pad = h.get<TouchControler>("Canvas/DragPad");
    auto* readout = h.get<Text>("Canvas/DragPad/Readout");
    ASSERT_NE(pad, nullptr);
    ASSERT_NE(readout, nullptr);
    h.pointerDown(640, 360);  // the pad's centre on a 1280x720 screen
    h.frame();
    EXPECT_NEAR(pad->origin.x, 640, 1e-3);
    EXPECT_NEAR(pad->origin.y, 360, 1e-3);  // bottom-left pixels: the middle either way
    h.pointerMove(700, 360);
    h.frame();
    EXPECT_NEAR(pad->direction.x, 1, 1e-4);
    EXPECT_EQ(readout->text.rfind("Pointer drag :", 0), 0u) << readout->text;
    h.pointerUp(700, 360);
    h.frame();
    EXPECT_EQ(readout->text, "Pointer up");
    EXPECT_EQ(pad->direction, (Vec3{}));
}

}  // namespace
}  // namespace gr::test
