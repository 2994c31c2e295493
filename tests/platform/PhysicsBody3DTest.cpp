// The aquarium's three-dimensional bodies: thrown coins under the world's 3D gravity.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestKit.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody3D.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

// Throws a single coin loaded from a small scene and compares its flight, spin and speed with
// values worked out by hand. SetUp loads the scene, keeps the coin's body and sets gravity to a
// round -10; a failed assertion there keeps the test body from running with a null coin. Tests
// then write to the body, advance the clock and read back the body or its transform.
class Coins : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.load("physics/Coins"));
        coin = h.get<Rigidbody3D>("Coin");
        ASSERT_NE(coin, nullptr);
        h.world().physics().gravity3D = {0, -10, 0};
    }
    Transform& t() { return h.find("Coin")->transform(); }
    Harness h;
    Rigidbody3D* coin = nullptr;
};

TEST_F(Coins, AThrownCoinFliesUnderGravityAndSpinsAboutZ) {
    coin->mass = 2;
    coin->addForce({6, 12, 0}, ForceMode::Impulse);  // (3, 6) units per second
    coin->angularVelocity = {0, 0, 2};               // radians per second
    h.seconds(0.5);                                  // 25 steps
    const float dt = 0.02f;
    EXPECT_NEAR(t().position().x, 1.5f, 1e-4f);
    // Each step changes the speed before the position, so the drop is g·dt²·n(n+1)/2: 10 · 0.0004
    // · 325 = 1.3, leaving y at 1.7.
    EXPECT_NEAR(t().position().y, 3.0f - 10 * dt * dt * 25 * 26 / 2, 1e-4f);
    EXPECT_NEAR(coin->velocity.y, 6 - 10 * 0.5f, 1e-4f);
    EXPECT_NEAR(t().eulerAngles().z, 57.2958f, 0.01f);
    // Its 2D shape follows, so a tap still finds it.
    EXPECT_EQ(h.world().physics().overlapPoint(t().position().xy()), h.get<Collider2D>("Coin"));
}

TEST_F(Coins, ForceModesAndDrag) {
    struct Case {
        ForceMode mode;
        float mass, drag;
        float vx;  // after one step
    };
    // Force is scaled by step and divided by mass (0.1), Acceleration ignores the mass (0.2),
    // Impulse ignores the step (5), VelocityChange ignores both (10); a drag of 5 then takes a
    // tenth off, leaving 9.
    const Case cases[] = {{ForceMode::Force, 2, 0, 10.0f / 2 * 0.02f},
                          {ForceMode::Acceleration, 2, 0, 10.0f * 0.02f},
                          {ForceMode::Impulse, 2, 0, 10.0f / 2},
                          {ForceMode::VelocityChange, 2, 0, 10.0f},
                          {ForceMode::VelocityChange, 2, 5, 10.0f * (1 - 5 * 0.02f)}};
    coin->useGravity = false;
    for (const Case& c : cases) {
        // The body is shared by all cases, so leftover speed would add to the next result.
        coin->velocity = {};
        coin->mass = c.mass;
        coin->drag = c.drag;
        coin->addForce({10, 0, 0}, c.mode);
        physicsSteps(h, 1);
        EXPECT_NEAR(coin->velocity.x, c.vx, 1e-4f) << int(c.mode);
    }
}

TEST_F(Coins, AWildSpinIsLimitedAndAPausedClockHoldsEverything) {
    coin->angularVelocity = {0, 0, 150};
    physicsSteps(h, 1);
    EXPECT_NEAR(coin->angularVelocity.z, coin->maxAngularVelocity, 1e-4f);
    h.world().time.timeScale = 0;
    Vec3 p = t().position();
    h.seconds(1);
    // Compared exactly, since neither gravity nor the remaining speed may move the coin while time
    // stands still.
    EXPECT_EQ(t().position(), p);
}

TEST_F(Coins, BadNumbersStopTheCoinWithOneLine) {
    coin->velocity = {NAN, 1, 0};
    coin->addForce({0, INFINITY, 0});
    h.seconds(0.2);
    // Two bad values and several steps, yet a single line in the log.
    EXPECT_EQ(h.countLogged("Rigidbody3D on Coin:"), 1);
    EXPECT_TRUE(std::isfinite(t().position().x));
    EXPECT_TRUE(std::isfinite(coin->velocity.x));
}

}  // namespace
}  // namespace gr::test
