// Computer fish: steering, the turn lock, schools, the group bonus.
#include <gtest/gtest.h>

#include "content/AddgroupFishScript.hpp"
#include "core/FishScript.hpp"
#include "core/GroupFishScript.hpp"
#include "core/HealthScript.hpp"
#include "core/MyConstan.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

TEST(Truncate, ScalesByMaxOverSquaredLengthCappedAtOne) {
    struct Case {
        Vec2 a;
        float max, length;
    };
    for (Case c : {Case{{3, 4}, 0.4f, 0.4f / 25}, Case{{0.3f, 0.4f}, 0.4f, 1.0f}, Case{{0, 0}, 1, 0},
                   Case{{1e-6f, 0}, 1, 0}, Case{{2, 0}, 8, 1}}) {
        Vec2 t = FishScript::TruncateVector(c.a, c.max);
        EXPECT_NEAR(t.magnitude(), c.length, 1e-5) << c.a.x << "," << c.a.y;
    }
    Vec2 b = FishScript::Bezier2({0, 0}, {1, 2}, {2, 0}, 0.5f);
    EXPECT_NEAR(b.x, 1, 1e-6);
    EXPECT_NEAR(b.y, 1, 1e-6);
}

class Steering : public ::testing::Test {
protected:
    Harness h;
    GameObject* make(float speed) {
        GameObject* f = h.world().instantiate(h.world().loadResource("core/Fish"), Vec3{0, 0, 0});
        f->getComponent<FishScript>()->speed = speed;
        return f;
    }
};

TEST_F(Steering, AFishAtRestHeadsForItsTarget) {
    // speed 1.3: the steering is the unit direction, the body moves at 1.3.
    // speed 0.5: the steering is 0.5 long when b = 1 and 1 when b = 2 (0.25 or 0.5 per second).
    struct Case {
        float speed;
        std::vector<float> velocities;
    };
    for (Case c : {Case{1.3f, {1.0f}}, Case{0.5f, {0.5f, 1.0f}}}) {
        GameObject* f = make(c.speed);
        auto* s = f->getComponent<FishScript>();
        h.frame();
        // At rest again, with a target on the side it faces, so it does not turn
        // (a turn back right draws a new speed).
        Vec3 p = f->transform().position();
        f->getComponent<Rigidbody2D>()->setVelocity({0, 0});
        s->velocity = {};
        s->positionPrev = p;
        s->taget = {p.x + (s->quayDau ? -5.0f : 5.0f), p.y + 3};
        s->speed = c.speed;
        h.frame();
        float len = s->velocity.magnitude();
        bool known = false;
        for (float v : c.velocities) known |= std::fabs(len - v) < 1e-3f;
        EXPECT_TRUE(known) << c.speed << ": " << len;
        Vec2 dir = (s->taget - f->transform().position().xy()).normalized();
        EXPECT_NEAR(Vec2::dot(s->velocity.normalized(), dir), 1, 1e-3);
        h.frames(3);  // the physics steps carry it at speed × velocity
        // The body runs at speed × the steering of a recent frame.
        float body = f->getComponent<Rigidbody2D>()->velocity().magnitude();
        bool matches = false;
        for (float v : c.velocities) matches |= std::fabs(body - c.speed * v) < 1e-3f;
        EXPECT_TRUE(matches) << c.speed << ": body " << body;
        h.world().destroyImmediate(f);
    }
}

TEST_F(Steering, TurningBackRightIsLockedForASecond) {
    GameObject* f = h.world().instantiate(h.world().loadResource("core/BareFish"), Vec3{0, 0, 0});
    auto* s = f->getComponent<FishScript>();
    h.frame();
    s->taget = {100, 100};  // never arrives
    auto nudge = [&](float dx) {
        Vec3 p = f->transform().position();
        f->transform().setPosition({p.x + dx, p.y, p.z});
        h.frame();
    };
    nudge(-0.1f);
    ASSERT_TRUE(s->quayDau);
    nudge(0.1f);  // right again: turns at once, and locks the next right turn
    ASSERT_FALSE(s->quayDau);
    nudge(-0.1f);  // a left turn is always allowed
    ASSERT_TRUE(s->quayDau);
    nudge(0.1f);  // but this right turn waits for the lock
    EXPECT_TRUE(s->quayDau);
    int frames = 0;
    while (s->quayDau && frames < 120) {
        nudge(0.01f);
        ++frames;
    }
    EXPECT_NEAR(frames, 60 - 3, 2);  // about one second after the last right turn
}

TEST_F(Steering, AFrozenFishKeepsItsBodysVelocity) {
    GameObject* f = make(1.0f);
    auto* s = f->getComponent<FishScript>();
    auto* body = f->getComponent<Rigidbody2D>();
    h.frames(3);
    body->setVelocity({0.7f, 0});
    s->stopMove = true;
    s->timeStop = 1;
    h.frames(10);
    EXPECT_NEAR(body->velocity().x, 0.7f, 0.05f);
    h.seconds(1.1);
    EXPECT_FALSE(s->stopMove);
}

TEST(Schools, AGroupOfThreeRetargetsWhenArrivalFramesAddUpToItsSize) {
    Harness h;
    GameObject* g = h.world().instantiate(h.world().loadResource("core/BareGroup"), Vec3{0, 0, 0});
    auto* group = g->getComponent<GroupFishScript>();
    h.frame();
    Vec2 first = group->target;
    GameObject* m1 = g->child(0);
    auto* f1 = m1->getComponent<FishScript>();
    // The first member sits on its point; the others are far from theirs.
    g->child(1)->getComponent<FishScript>()->taget = {100, 100};
    g->child(2)->getComponent<FishScript>()->taget = {100, 100};
    m1->transform().setPosition({f1->taget.x, f1->taget.y, 0});
    h.frames(2);
    EXPECT_EQ(group->numberFishPassTaget, 2);
    EXPECT_EQ(group->target, first);
    h.frame();  // the third arrival frame
    EXPECT_EQ(group->numberFishPassTaget, 3);
    h.frame();  // the group sees it on its next frame
    EXPECT_EQ(group->numberFishPassTaget, 0);
    // Every member got a point around the new target.
    for (int i = 0; i < 3; ++i) {
        Vec2 t = g->child(i)->getComponent<FishScript>()->taget;
        EXPECT_LE(std::fabs(t.x - group->target.x), 2.0f);
        EXPECT_LE(std::fabs(t.y - group->target.y), 1.4f);
    }
}

TEST(Schools, EatingAWholeGroupInLevel16PaysItsBonusAndFreesItsPlace) {
    Harness h;
    ASSERT_TRUE(h.load("core/Groups"));
    h.seconds(0.15);
    auto* spawner = h.get<AddgroupFishScript>("AddGroupFish");
    ASSERT_EQ(spawner->groups.numberGroupFish1curnet, 1);
    GameObject* g = h.find("GroupFish1(Clone)");
    ASSERT_NE(g, nullptr);
    auto* player = h.world().findWithTag(MyConstan::TagPlayer)->getComponent<HealthScript>();
    int before = player->scores;
    g->getComponent<GroupFishScript>()->numberFish = 0;  // its last member was just eaten
    h.frame();
    EXPECT_EQ(player->scores - before, 100);
    EXPECT_EQ(spawner->groups.numberGroupFish1curnet, 0);
    EXPECT_EQ(h.find("GroupFish1(Clone)"), nullptr);
    h.seconds(0.15);
    EXPECT_EQ(spawner->groups.numberGroupFish1curnet, 1);  // a new group takes its place
}

}  // namespace
}  // namespace gr::test
