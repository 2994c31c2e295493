// The tilt sensor (simulated by the arrow keys / WASD on desktop, or fed by the
// accelerometer) and the game controller's stick, driving fish in a scene the
// way the tilt and game-pad controls do.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "platform/Registry.hpp"
#include "platform/input/SdlEvents.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

// Moves by the normalised acceleration, as the tilt control does.
class TiltSteering : public Component {
    GR_COMPONENT(TiltSteering)
public:
    float speed = 1;
    void fields(FieldVisitor& v) override { v("speed", speed); }
    void update() override {
        Vec3 a = world().input.acceleration().normalized();
        transform().translate(Vec3{a.x, a.y, 0} * (world().time.deltaTime() * speed));
    }
};
GR_REGISTER_COMPONENT(TiltSteering);

// Moves by the game controller's stick.
class StickSteering : public Component {
    GR_COMPONENT(StickSteering)
public:
    float speed = 1;
    void fields(FieldVisitor& v) override { v("speed", speed); }
    void update() override {
        Vec2 s = world().input.gamepadStick();
        transform().translate(Vec3{s.x, s.y, 0} * (world().time.deltaTime() * speed));
    }
};
GR_REGISTER_COMPONENT(StickSteering);

struct TiltFixture : ::testing::Test {
    Harness h;
    void SetUp() override { ASSERT_TRUE(h.load("device/Tilt")); }
    Input& in() { return h.world().input; }
    Vec3 fish() { return h.find("TiltFish")->transform().position(); }
    Vec3 pad() { return h.find("PadFish")->transform().position(); }
};

constexpr float kFullTiltX = 0.5f;  // sin 30°: the normalised x of a full key tilt

struct KeyCase {
    std::vector<const char*> keys;
    Vec2 direction;  // sign of the tilt in x and y
};
const KeyCase kKeyCases[] = {
    {{"Right"}, {1, 0}}, {{"D"}, {1, 0}},  {{"Left"}, {-1, 0}}, {{"A"}, {-1, 0}},
    {{"Up"}, {0, 1}},    {{"W"}, {0, 1}},  {{"Down"}, {0, -1}}, {{"S"}, {0, -1}},
    {{"Up", "Right"}, {1, 1}}, {{"Left", "Right"}, {0, 0}},
};

TEST_F(TiltFixture, KeysTiltTheSimulatedDeviceSmoothlyAndItSettlesFlat) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(std::string(c.keys[0]) + (c.keys.size() > 1 ? std::string("+") + c.keys[1] : ""));
        in().reset();
        h.frame();
        for (const char* k : c.keys) in().keyPress(k);
        h.frame();
        Vec3 first = in().acceleration();
        h.seconds(0.5);
        Vec3 full = in().acceleration();
        EXPECT_NEAR(full.magnitude(), 1.0f, 1e-4f);  // a device at rest feels 1 g
        if (c.direction.x != 0) {
            // Not a jump: one frame in, only part of the way.
            EXPECT_GT(first.x * c.direction.x, 0.0f);
            EXPECT_LT(std::fabs(first.x), std::fabs(full.x) * 0.3f);
            EXPECT_GT(full.x * c.direction.x, 0.3f);
        } else {
            EXPECT_NEAR(full.x, 0, 1e-6);
        }
        if (c.direction.y != 0) EXPECT_GT(full.y * c.direction.y, 0.3f);
        else EXPECT_NEAR(full.y, 0, 1e-6);
        EXPECT_LT(full.z, -0.7f);
        for (const char* k : c.keys) in().keyRelease(k);
        h.seconds(0.5);
        EXPECT_EQ(in().acceleration(), (Vec3{0, 0, -1}));
    }
}

TEST_F(TiltFixture, HeldRightKeyMovesTheFishRightAndReleaseStopsIt) {
    Vec3 start = fish();
    in().keyPress("Right");
    h.seconds(1.0);
    EXPECT_NEAR(in().acceleration().x, kFullTiltX, 1e-4);
    float moved = fish().x - start.x;
    // Full tilt for the last 0.75 s at 0.5 × 40 units/s, plus the ramp.
    EXPECT_GT(moved, 15.0f);
    EXPECT_LT(moved, 20.0f);
    EXPECT_NEAR(fish().y, start.y, 1e-4);
    in().keyRelease("Right");
    h.seconds(0.5);
    Vec3 rest = fish();
    h.seconds(1.0);
    EXPECT_EQ(fish(), rest);
}

TEST_F(TiltFixture, KeysLeaveASensorOrScriptedTiltAlone) {
    in().setAcceleration({0.3f, -0.2f, -0.9f});
    h.frames(3);
    EXPECT_EQ(in().acceleration(), (Vec3{0.3f, -0.2f, -0.9f}));

    // A device with a real accelerometer ignores the keys.
    in().accelerometerPresent = true;
    in().keyPress("Right");
    h.seconds(0.5);
    EXPECT_EQ(in().acceleration(), (Vec3{0.3f, -0.2f, -0.9f}));
}

TEST_F(TiltFixture, FlatDeviceLeavesTheFishStill) {
    Vec3 start = fish();
    h.seconds(1.0);
    EXPECT_EQ(fish(), start);
}

struct StickCase {
    Vec2 raw;
    Vec2 expected;
};
const StickCase kStickCases[] = {
    {{0, 0}, {0, 0}},
    {{0.08f, -0.05f}, {0, 0}},  // resting stick drift: inside the dead zone
    {{1, 0}, {1, 0}},
    {{0, -1}, {0, -1}},
    {{-1, -1}, {-0.70710677f, -0.70710677f}},  // a square gate's corner is still one full push
    {{0.56f, 0}, {0.5f, 0}},  // (0.56 - 0.12) / 0.88
};

TEST_F(TiltFixture, StickHasASmallDeadZoneAndStaysWithinTheUnitCircle) {
    in().setGamepadConnected(true);
    for (const StickCase& c : kStickCases) {
        in().setGamepadStick(c.raw);
        h.frame();
        Vec2 s = in().gamepadStick();
        EXPECT_NEAR(s.x, c.expected.x, 1e-5) << c.raw.x << "," << c.raw.y;
        EXPECT_NEAR(s.y, c.expected.y, 1e-5) << c.raw.x << "," << c.raw.y;
    }
}

TEST_F(TiltFixture, StickHeldLeftMovesThePadFishUntilTheControllerGoes) {
    EXPECT_FALSE(in().gamepadConnected());
    in().setGamepadStick({-1, 0});  // a stale value without a controller counts for nothing
    h.frame();
    EXPECT_EQ(in().gamepadStick(), (Vec2{}));

    in().setGamepadConnected(true);
    in().setGamepadStick({-1, 0});
    h.frame();
    Vec3 start = pad();
    h.seconds(1.0);
    EXPECT_NEAR(pad().x - start.x, -3.0f, 1e-3);  // 3 units per second

    in().setGamepadConnected(false);
    h.frame();
    EXPECT_FALSE(in().gamepadConnected());
    Vec3 rest = pad();
    h.seconds(0.5);
    EXPECT_EQ(pad(), rest);
}

// The accelerometer's readings in SDL's convention, turned into the screen's axes.
TEST(SensorAxes, FlatReadsDownAndATiltTowardsTheScreensRightReadsPositiveX) {
    const float g = SDL_STANDARD_GRAVITY;
    const float flat[3] = {0, 0, g};
    for (SDL_DisplayOrientation o : {SDL_ORIENTATION_PORTRAIT, SDL_ORIENTATION_LANDSCAPE,
                                     SDL_ORIENTATION_LANDSCAPE_FLIPPED, SDL_ORIENTATION_PORTRAIT_FLIPPED,
                                     SDL_ORIENTATION_UNKNOWN}) {
        Vec3 a = SdlEvents::accelerationFromSensor(flat, o);
        EXPECT_NEAR(a.x, 0, 1e-6);
        EXPECT_NEAR(a.y, 0, 1e-6);
        EXPECT_NEAR(a.z, -1, 1e-6);
    }
    // Lowering the screen's right edge: "up" leans to the device's left in portrait,
    // to its top when the device's right side is up, to its bottom when its left side is.
    const float s = 0.5f * g, c = 0.8660254f * g;
    const float portrait[3] = {-s, 0, c}, landscape[3] = {0, s, c}, flipped[3] = {0, -s, c};
    EXPECT_NEAR(SdlEvents::accelerationFromSensor(portrait, SDL_ORIENTATION_PORTRAIT).x, 0.5f, 1e-5);
    EXPECT_NEAR(SdlEvents::accelerationFromSensor(landscape, SDL_ORIENTATION_LANDSCAPE).x, 0.5f, 1e-5);
    EXPECT_NEAR(SdlEvents::accelerationFromSensor(flipped, SDL_ORIENTATION_LANDSCAPE_FLIPPED).x, 0.5f, 1e-5);
    EXPECT_NEAR(SdlEvents::accelerationFromSensor(landscape, SDL_ORIENTATION_LANDSCAPE).y, 0.0f, 1e-5);
}

TEST(SensorAxes, ControllerStickIsNormalisedWithYUp) {
    EXPECT_EQ(SdlEvents::stickFromAxes(32767, -32768), (Vec2{1, 1}));
    EXPECT_EQ(SdlEvents::stickFromAxes(-32768, 32767), (Vec2{-1, -1}));
    EXPECT_EQ(SdlEvents::stickFromAxes(0, 0), (Vec2{0, 0}));
}

}  // namespace
}  // namespace gr::test
