// The decorative launcher: copies thrown up from below towards the middle, each
// keeping the whole spin it was given.
#include <gtest/gtest.h>

#include "support/Harness.hpp"
#include "platform/physics/Rigidbody3D.hpp"
#include "tank/Spawner.hpp"

namespace gr::test {
namespace {

TEST(TankSpawner, ThrowsTowardsTheMiddleWithItsWholeSpin) {
    Harness h;
    World& w = h.world();
    GameObject* bubble = w.createObject("Bubble", nullptr, true);
    auto* body = bubble->addComponent<Rigidbody3D>();
    body->useGravity = false;
    body->angularDrag = 0;
    GameObject* launcher = w.createObject("Launcher");
    auto* sp = launcher->addComponent<Spawner>();
    sp->Target = bubble;
    sp->forceScale = {2, 3, 0};
    sp->minSpawnTime = 1000;  // the routine stays out of the way; the throws below are made by hand
    sp->maxSpawnTime = 1000;
    h.frame();
    int fast = 0;
    for (int i = 0; i < 40; ++i) {
        GameObject* c = sp->Throw();
        ASSERT_TRUE(c);
        Vec3 p = c->transform().position();
        EXPECT_GE(p.x, -150);
        EXPECT_LE(p.x, 149);
        EXPECT_FLOAT_EQ(p.y, -100);
        auto* b = c->getComponent<Rigidbody3D>();
        float spin = b->angularVelocity.z;
        h.frames(2);
        EXPECT_FLOAT_EQ(b->angularVelocity.z, spin) << "the spin survives the body's cap";
        if (std::abs(spin) > 7) ++fast;
        EXPECT_GT(b->velocity.y, 0) << "thrown upwards";
        if (p.x > 0) {
            EXPECT_LE(b->velocity.x, 0) << "towards the middle";
        } else if (p.x < 0) {
            EXPECT_GE(b->velocity.x, 0) << "towards the middle";
        }
        w.destroy(c);
    }
    EXPECT_GT(fast, 30);
}

}  // namespace
}  // namespace gr::test
