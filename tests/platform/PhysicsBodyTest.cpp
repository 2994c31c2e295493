// Bodies carrying their objects: gravity, body types, teleports by code, rotation,
// mass, forces; and bad input kept out of the physics world.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestKit.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

// Where Box2D's semi-implicit Euler puts a body falling from rest after n steps.
float fallen(int n, float g = 9.81f, float dt = 0.02f) { return g * dt * dt * float(n) * float(n + 1) / 2; }

class Bodies : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(h.load("physics/Bodies")); }
    PhysicsWorld& physics() { return h.world().physics(); }
    Rigidbody2D* body(const char* name) { return h.get<Rigidbody2D>(name); }
    Vec3 at(const char* name) { return h.find(name)->transform().position(); }
    Harness h;
};

TEST_F(Bodies, ADynamicBodyFallsCarryingItsObjectAndChildren) {
    h.seconds(0.5);  // 25 physics steps
    EXPECT_NEAR(at("Faller").y, 10 - fallen(25), 1e-3f);
    EXPECT_NEAR(at("Faller/Badge").y, 11 - fallen(25), 1e-3f);
    EXPECT_NEAR(body("Faller")->velocity().y, -9.81f * 0.5f, 1e-3f);
    h.seconds(3);
    EXPECT_NEAR(at("Faller").y, -4.0f, 0.05f);  // resting on the ground's top at -4.5
    EXPECT_NEAR(body("Faller")->velocity().y, 0, 0.05f);
    EXPECT_TRUE(h.errors().empty());
}

TEST_F(Bodies, KinematicBodiesMoveOnlyByVelocityAndStaticOnesNotAtAll) {
    body("Slider")->setVelocity({2, 0});
    body("Pillar")->setVelocity({2, 0});
    h.seconds(0.5);
    EXPECT_NEAR(at("Slider").x, -7, 1e-4f);
    EXPECT_NEAR(at("Slider").y, 20, 1e-6f);
    EXPECT_EQ(at("Pillar"), Vec3(8, 20, 0));
    body("Slider")->movePosition({-8, 15});
    physicsSteps(h, 1);
    EXPECT_NEAR(at("Slider").x, -8, 1e-4f);
    EXPECT_NEAR(at("Slider").y, 15, 1e-4f);
    EXPECT_NEAR(body("Slider")->velocity().x, 2, 1e-5f);  // the move does not keep its speed
}

TEST_F(Bodies, MovingTheObjectByCodeTeleportsTheBodyKeepingItsVelocity) {
    h.seconds(0.5);
    float vy = body("Faller")->velocity().y;
    h.find("Faller")->transform().setPosition({5, 20, 3});
    physicsSteps(h, 1);
    EXPECT_NEAR(at("Faller").x, 5, 1e-5f);
    EXPECT_NEAR(at("Faller").y, 20 + (vy - 9.81f * 0.02f) * 0.02f, 1e-4f);
    EXPECT_EQ(at("Faller").z, 3);  // z is the object's own
    EXPECT_NEAR(body("Faller")->position().y, at("Faller").y, 1e-5f);
}

TEST_F(Bodies, ABodyCarriedByAMovingParentFollowsIt) {
    // The player's fish rides the touch marker while a finger drags.
    GameObject* marker = h.world().createObject("touchPoint");
    GameObject* faller = h.find("Faller");
    body("Faller")->gravityScale = 0;
    faller->setParent(marker, true);
    h.frames(2);
    for (int i = 1; i <= 10; ++i) {
        marker->transform().setPosition({0.1f * float(i), 0, 0});
        h.frame();
    }
    EXPECT_NEAR(at("Faller").x, 1.0f, 1e-4f);
    EXPECT_NEAR(body("Faller")->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(at("Faller").y, 10, 1e-4f);
}

TEST_F(Bodies, ANonSimulatedBodyStandsStillUntilSwitchedBackOn) {
    h.seconds(0.2);
    float y = at("Faller").y;
    body("Faller")->setSimulated(false);
    h.seconds(0.5);
    EXPECT_EQ(at("Faller").y, y);
    EXPECT_FALSE(body("Faller")->inPhysicsWorld());
    EXPECT_EQ(physics().overlapPoint({0, y}), nullptr);
    body("Faller")->simulated = true;  // a direct write is noticed too
    h.seconds(0.1);
    EXPECT_LT(at("Faller").y, y);
}

TEST_F(Bodies, RotationIsWrittenBackAboutZEvenOnATurnedObject) {
    body("Spinner")->setAngularVelocity(90);
    h.seconds(1);  // 50 steps
    EXPECT_NEAR(body("Spinner")->rotation(), 90, 0.01f);
    // Turned by 180° about y, then spun a quarter turn about z: its right axis points down.
    Vec3 right = h.find("Spinner")->transform().right();
    EXPECT_NEAR(right.x, 0, 1e-3f);
    EXPECT_NEAR(right.y, -1, 1e-3f);
    body("Spinner")->fixedRotation = true;
    h.seconds(0.5);
    EXPECT_NEAR(body("Spinner")->rotation(), 90, 0.01f);
}

TEST_F(Bodies, MassComesFromTheCollidersOrIsFixedByCode) {
    Rigidbody2D* brick = body("Brick");
    EXPECT_NEAR(brick->mass(), 2.0f, 1e-5f);  // a 2 x 1 box at density 1
    brick->addForce({10, 0}, ForceMode::Impulse);
    EXPECT_NEAR(brick->velocity().x, 5.0f, 1e-5f);
    brick->setMass(brick->mass() * 500);
    EXPECT_NEAR(brick->mass(), 1000.0f, 1e-2f);
    EXPECT_FALSE(brick->useAutoMass);
    brick->setVelocity({0, 0});
    brick->addForce({1000, 0});  // one step of force
    physicsSteps(h, 1);
    EXPECT_NEAR(brick->velocity().x, 0.02f, 1e-5f);
    // A fixed mass stays when shapes change; an automatic one follows them.
    h.find("Brick")->getComponent<BoxCollider2D>()->size = {4, 1};
    EXPECT_NEAR(brick->mass(), 1000.0f, 1e-2f);
    brick->useAutoMass = true;
    EXPECT_NEAR(brick->mass(), 4.0f, 1e-4f);
}

// A finished line of the minigame: segment shapes made while drawing, enabled at the
// end, then a body whose mass is fixed at 500 times the computed one.
TEST_F(Bodies, ALineOfSegmentsBecomesOneHeavyFallingBody) {
    World& w = h.world();
    GameObject* line = w.createObject("Line");
    std::vector<Vec2> pts{{-2, 2}, {-1, 2.5f}, {0, 2}, {1, 2.5f}};
    float length = 0;
    std::vector<BoxCollider2D*> segments;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        Vec2 a = pts[i], b = pts[i + 1], d = b - a;
        GameObject* seg = w.createObject("Collider", line);
        seg->transform().setPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 0});
        seg->transform().setLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * kRad2Deg});
        auto* box = seg->addComponent<BoxCollider2D>();
        box->size = {d.magnitude(), 0.1f};
        box->setEnabled(false);
        segments.push_back(box);
        length += d.magnitude();
    }
    h.frame();
    for (auto* s : segments) s->setEnabled(true);
    auto* rb = line->addComponent<Rigidbody2D>();
    rb->useAutoMass = true;
    float m = rb->mass();
    EXPECT_NEAR(m, length * 0.1f, 1e-4f);
    rb->setMass(m * 500);
    for (auto* s : segments) s->size.y = 0.05f;
    rb->continuous = true;
    EXPECT_NEAR(rb->mass(), length * 50, 1e-2f);
    for (auto* s : segments) EXPECT_EQ(s->attachedRigidbody(), rb);
    h.seconds(3);
    // It fell and lies on the ground, its lowest segment ends on the top at -4.5.
    EXPECT_LT(line->transform().position().y, -5.0f);
    EXPECT_GT(line->transform().position().y, -7.5f);
    EXPECT_NEAR(rb->velocity().magnitude(), 0, 0.05f);
}

TEST_F(Bodies, ShapesMoveToANewBodyAndBackToTheirOwn) {
    GameObject* pillar = h.find("Pillar");
    auto* box = pillar->getComponent<BoxCollider2D>();
    EXPECT_EQ(box->attachedRigidbody(), body("Pillar"));
    int before = physics().bodyCount();
    body("Pillar")->setEnabled(false);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);  // now on a static body of its own
    EXPECT_EQ(physics().bodyCount(), before);
    EXPECT_EQ(physics().overlapPoint({8, 20}), box);
    body("Pillar")->setEnabled(true);
    EXPECT_EQ(box->attachedRigidbody(), body("Pillar"));
    EXPECT_EQ(physics().bodyCount(), before);
}

TEST_F(Bodies, ClonesOfAFishTemplateGetBodiesOfTheirOwn) {
    physics().gravity = {0, 0};
    GameObject* fish = h.world().loadResource("physics/Fish");
    ASSERT_NE(fish, nullptr);
    h.frames(2);
    int before = physics().bodyCount();
    GameObject* a = h.world().instantiate(fish, Vec3{-20, 5, 0});
    GameObject* b = h.world().instantiate(fish, Vec3{-19.5f, 5, 0});
    h.frames(2);
    EXPECT_EQ(physics().bodyCount(), before + 2);  // the template itself never enters the world
    EXPECT_EQ(a->getComponent<PhysTriggerLog>()->enters, 2);  // b's body meets a's body and a's mouth
    b->getComponent<Rigidbody2D>()->setVelocity({3, 0});
    h.seconds(1);
    EXPECT_NEAR(b->transform().position().x, -16.5f, 0.05f);
    EXPECT_EQ(a->getComponent<PhysTriggerLog>()->exits, 2);
    EXPECT_EQ(a->transform().position().x, -20);
}

// ---------------------------------------------------------------- bad input

TEST(PhysicsBadInput, UnusableShapesAreReportedOnceAndLeftOut) {
    Harness h;
    ASSERT_TRUE(h.load("physics/BadShapes"));
    h.seconds(0.5);
    const char* bad[] = {"ZeroBox", "NegCircle", "TwoPoints", "Flat", "Bowtie", "OnePoint", "Holder/Squashed"};
    EXPECT_EQ(h.errors().size(), std::size(bad));
    for (const char* path : bad) {
        EXPECT_EQ(h.countLogged(std::string(" on ") + path + ":"), 1) << path;
        EXPECT_FALSE(h.find(path)->getComponent<Collider2D>()->inPhysicsWorld()) << path;
    }
    EXPECT_TRUE(h.logged("size must be positive, got (0, 1)"));
    EXPECT_LT(h.find("Good")->transform().position().y, 9.0f);  // the game goes on
    // Usable data puts the shape in without another line.
    h.get<BoxCollider2D>("ZeroBox")->size = {1, 1};
    h.frames(2);
    EXPECT_TRUE(h.get<BoxCollider2D>("ZeroBox")->inPhysicsWorld());
    EXPECT_EQ(h.errors().size(), std::size(bad));
}

TEST(PhysicsBadInput, NotANumberFromGameCodeIsReportedOnceAndKeptOut) {
    Harness h;
    ASSERT_TRUE(h.load("physics/Bodies"));
    auto* faller = h.get<Rigidbody2D>("Faller");
    auto* slider = h.get<Rigidbody2D>("Slider");
    slider->setVelocity({1, 0});
    slider->setVelocity({NAN, 0});
    slider->addForce({INFINITY, 0});
    slider->gravityScale = NAN;
    h.frames(3);
    EXPECT_EQ(h.countLogged("Rigidbody2D on Slider:"), 1);
    EXPECT_NEAR(slider->velocity().x, 1, 1e-6f);
    EXPECT_EQ(slider->gravityScale, 1.0f);  // the last usable value

    h.find("Faller")->transform().setPosition({NAN, 3, 0});
    h.frames(5);
    EXPECT_EQ(h.countLogged("Rigidbody2D on Faller: position (nan, 3)"), 1);
    EXPECT_FALSE(faller->inPhysicsWorld());
    EXPECT_TRUE(std::isfinite(h.get<Rigidbody2D>("Spinner")->position().x));
    EXPECT_GT(h.find("Slider")->transform().position().x, -8);  // others go on
    h.find("Faller")->transform().setPosition({0, 3, 0});
    h.frames(2);
    EXPECT_TRUE(faller->inPhysicsWorld());
    EXPECT_LT(h.find("Faller")->transform().position().y, 3);

    h.find("Ground")->transform().setPosition({0, INFINITY, 0});
    h.frames(2);
    EXPECT_EQ(h.countLogged("BoxCollider2D on Ground:"), 1);
    EXPECT_EQ(h.errors().size(), 3u);
}

}  // namespace
}  // namespace gr::test
