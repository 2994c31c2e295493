// Trigger contacts: who hears a begin and an end, and what happens when a callback
// destroys or disables one side.
#include <gtest/gtest.h>

#include "PhysicsTestKit.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

using Events = std::vector<std::string>;

Events sorted(Events e) {
    std::sort(e.begin(), e.end());
    return e;
}

// Notes how a receiver sees a biting mouth: its name, its fish's name and tag, its body.
class PhysSeenMouth : public Component {
    GR_COMPONENT(PhysSeenMouth)
public:
    std::string what;
    void onTriggerEnter(Collider2D& other) override {
        if (other.gameObject()->name != "dau") return;
        GameObject* biter = other.gameObject()->parent();
        Rigidbody2D* body = other.attachedRigidbody();
        what = other.gameObject()->name + "|" + biter->name + "|" + biter->tag() + "|" +
               (body ? body->gameObject()->name : "none");
    }
};

class Triggers : public ::testing::Test {
protected:
    void SetUp() override { triggerLog().clear(); }
    Events take() {
        Events e = triggerLog();
        triggerLog().clear();
        return e;
    }
    PhysicsWorld& physics() { return h.world().physics(); }
    Harness h;
};

// The fish (body shape and mouth "dau") swims through the jellyfish at 5 units/s:
// the mouth meets it first, then the body; the mouth leaves first.
TEST_F(Triggers, EachShapeReportsOncePerContactToItsObjectAndItsBodysObject) {
    ASSERT_TRUE(h.load("physics/Triggers"));
    h.seconds(0.35);
    EXPECT_TRUE(take().empty());
    h.seconds(0.08);  // mouth edge reaches the jellyfish at 0.4 s
    EXPECT_EQ(take(), (Events{"dau: enter Jelly", "Fish: enter Jelly", "Jelly: enter Fish/dau"}));
    h.seconds(0.06);
    EXPECT_EQ(take(), (Events{"Fish: enter Jelly", "Jelly: enter Fish"}));
    EXPECT_EQ(physics().triggerContactCount(), 2);
    h.seconds(0.15);
    EXPECT_EQ(take(), (Events{"dau: exit Jelly", "Fish: exit Jelly", "Jelly: exit Fish/dau"}));
    h.seconds(0.3);
    EXPECT_EQ(take(), (Events{"Fish: exit Jelly", "Jelly: exit Fish"}));
    h.seconds(1);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(physics().triggerContactCount(), 0);
    EXPECT_TRUE(h.errors().empty());
}

TEST_F(Triggers, TheOtherShapeNamesItsObjectTagAndParent) {
    ASSERT_TRUE(h.load("physics/Triggers"));
    auto* seen = h.find("Jelly")->addComponent<PhysSeenMouth>();
    h.seconds(0.5);
    EXPECT_EQ(seen->what, "dau|Fish|Player|Fish");
}

struct DestroyCase {
    const char* who;     // the object whose PhysTriggerLog acts
    const char* action;
    Events log;          // every message of the whole crossing
    int bodiesLeft;
};

void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.who << " " << c.action; }

class TriggerDestroy : public Triggers, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(TriggerDestroy, CallbacksMayDestroyOrDisableEitherSide) {
    const DestroyCase& c = GetParam();
    ASSERT_TRUE(h.load("physics/Triggers"));
    h.find(c.who)->getComponent<PhysTriggerLog>()->onEnter = c.action;
    h.seconds(1.5);
    EXPECT_EQ(take(), c.log);
    EXPECT_EQ(physics().bodyCount(), c.bodiesLeft);
    EXPECT_EQ(physics().triggerContactCount(), 0);
    EXPECT_TRUE(h.errors().empty()) << h.errors().front();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerDestroy,
    ::testing::Values(
        // The jellyfish removes itself on its first begin: the fish's side hears the end at once.
        DestroyCase{"Jelly", "destroySelf",
                    {"dau: enter Jelly", "Fish: enter Jelly", "Jelly: enter Fish/dau", "dau: exit Jelly",
                     "Fish: exit Jelly"},
                    1},
        // The fish removes itself before the jellyfish heard of it: nobody hears more.
        DestroyCase{"Fish", "destroySelf", {"dau: enter Jelly", "Fish: enter Jelly"}, 1},
        // The jellyfish bites off the mouth: the fish and the jellyfish hear its end; the
        // fish's body still crosses later.
        DestroyCase{"Jelly", "destroyOther",
                    {"dau: enter Jelly", "Fish: enter Jelly", "Jelly: enter Fish/dau", "Fish: exit Jelly",
                     "Jelly: exit Fish/dau", "Fish: enter Jelly", "Jelly: enter Fish", "Fish: exit Jelly",
                     "Jelly: exit Fish"},
                    2},
        // Removal at the end of the frame, as the game's clam does it.
        DestroyCase{"Jelly", "destroyOtherBodyLater",
                    {"dau: enter Jelly", "Fish: enter Jelly", "Jelly: enter Fish/dau", "Jelly: exit Fish/dau"},
                    1},
        // A disabled mouth ends its contact after the next step; the body crosses as usual.
        DestroyCase{"Jelly", "disableOther",
                    {"dau: enter Jelly", "Fish: enter Jelly", "Jelly: enter Fish/dau", "dau: exit Jelly",
                     "Fish: exit Jelly", "Jelly: exit Fish/dau", "Fish: enter Jelly", "Jelly: enter Fish",
                     "Fish: exit Jelly", "Jelly: exit Fish"},
                    2}));

TEST_F(Triggers, DisablingAndReenablingWithinAFrameKeepsTheContact) {
    ASSERT_TRUE(h.load("physics/Triggers"));
    h.seconds(0.5);
    take();
    auto* jelly = h.find("Jelly")->getComponent<BoxCollider2D>();
    jelly->setEnabled(false);
    jelly->setEnabled(true);
    h.frames(2);
    EXPECT_TRUE(take().empty());
    jelly->setEnabled(false);
    h.frames(2);
    EXPECT_EQ(sorted(take()), sorted({"dau: exit Jelly", "Fish: exit Jelly", "Jelly: exit Fish/dau", "Fish: exit Jelly",
                                      "Jelly: exit Fish"}));
    h.frames(6);
    EXPECT_TRUE(take().empty());
    jelly->setEnabled(true);
    h.frames(2);
    EXPECT_EQ(take(), (Events{"Fish: enter Jelly", "Jelly: enter Fish"}));  // the mouth has passed by now
}

// A fish that grows, turns and swims on while inside the jellyfish stays inside.
TEST_F(Triggers, GrowingAndTurningInsideKeepsTheContact) {
    ASSERT_TRUE(h.load("physics/Triggers"));
    GameObject* fish = h.find("Fish");
    fish->getComponent<PhysDrive>()->velocity = {0, 0};
    fish->transform().setPosition({-0.6f, 0, 0});  // mouth and body inside
    h.frames(3);
    EXPECT_EQ(take().size(), 5u);  // 3 for the mouth's contact, 2 for the body's
    fish->transform().setLocalScale({1.5f, 1.5f, 1});
    fish->getComponent<BoxCollider2D>()->offset = {0.1f, 0};
    fish->getComponent<BoxCollider2D>()->size = {0.8f, 0.4f};
    h.frames(3);
    EXPECT_TRUE(take().empty());
    fish->transform().setPosition({0, 0, 0});  // the grown mouth is out, the body still in
    h.frames(3);
    EXPECT_EQ(sorted(take()), sorted({"dau: exit Jelly", "Fish: exit Jelly", "Jelly: exit Fish/dau"}));
    fish->transform().setLocalEulerAngles({0, 180, 0});
    h.frames(3);
    EXPECT_TRUE(take().empty());
    // The turned fish's mouth is now on its left.
    EXPECT_EQ(physics().overlapPoint({-0.9f, 0}), h.find("Fish/dau")->getComponent<Collider2D>());
    EXPECT_EQ(physics().overlapPoint({0.9f, 0}), nullptr);
}

// A pair reports when one shape is a trigger and one of the bodies moves (dynamic or
// kinematic); shapes on static bodies (or on none) never meet each other.
struct Combination {
    int typeA;  // -1: no body (a static body of its own), else RigidbodyType2D
    bool triggerA;
    int typeB;
    bool triggerB;
    bool reports;
};

void PrintTo(const Combination& c, std::ostream* os) {
    *os << c.typeA << (c.triggerA ? " trigger, " : " solid, ") << c.typeB << (c.triggerB ? " trigger" : " solid");
}

class TriggerCombinations : public Triggers, public ::testing::WithParamInterface<Combination> {};

TEST_P(TriggerCombinations, OverlappingShapesReportWhenOneBodyMovesAndOneShapeIsATrigger) {
    const Combination& c = GetParam();
    ASSERT_TRUE(h.load("physics/Empty"));
    physics().gravity = {0, 0};
    GameObject* a = makeBox(h.world(), "A", {0, 0}, {1, 1}, c.typeA, c.triggerA);
    GameObject* b = makeBox(h.world(), "B", {0.5f, 0}, {1, 1}, c.typeB, c.triggerB);
    h.frames(3);
    int expected = c.reports ? 1 : 0;
    EXPECT_EQ(a->getComponent<PhysTriggerLog>()->enters, expected);
    EXPECT_EQ(b->getComponent<PhysTriggerLog>()->enters, expected);
}

constexpr int kNone = -1, kDyn = 0, kKin = 1, kStat = 2;
INSTANTIATE_TEST_SUITE_P(Cases, TriggerCombinations,
                         ::testing::Values(Combination{kDyn, true, kNone, false, true},
                                           Combination{kDyn, true, kKin, false, true},
                                           Combination{kDyn, true, kStat, false, true},
                                           Combination{kDyn, true, kDyn, true, true},
                                           Combination{kNone, true, kDyn, false, true},
                                           Combination{kDyn, false, kDyn, false, false},
                                           Combination{kKin, true, kStat, false, true},
                                           Combination{kKin, true, kNone, true, true},
                                           Combination{kKin, false, kKin, true, true},
                                           Combination{kStat, true, kNone, false, false},
                                           Combination{kNone, true, kNone, true, false}));

TEST_F(Triggers, AShapeMovedByCodeMeetsAFishAtRest) {
    ASSERT_TRUE(h.load("physics/Empty"));
    physics().gravity = {0, 0};
    GameObject* fish = makeBox(h.world(), "Fish", {0, 0}, {1, 1}, kDyn, true);
    GameObject* item = makeBox(h.world(), "Item", {5, 0}, {1, 1}, kNone, true);
    h.frames(30);  // long enough for a body to fall asleep, were sleeping on
    item->transform().setPosition({0.2f, 0, 0});
    h.frames(2);
    EXPECT_EQ(fish->getComponent<PhysTriggerLog>()->enters, 1);
    item->transform().setPosition({5, 0, 0});
    h.frames(2);
    EXPECT_EQ(fish->getComponent<PhysTriggerLog>()->exits, 1);
}

TEST_F(Triggers, SwitchingSimulationOffEndsContactsAndOnStartsThemAgain) {
    ASSERT_TRUE(h.load("physics/Empty"));
    physics().gravity = {0, 0};
    GameObject* fish = makeBox(h.world(), "Fish", {0, 0}, {1, 1}, kDyn, true);
    makeBox(h.world(), "Rock", {0.5f, 0}, {1, 1}, kNone, false);
    h.frames(2);
    auto* rb = fish->getComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);  // the minigame's freeze
    rb->setSimulated(false);
    h.frames(2);
    EXPECT_EQ(take(), (Events{"Fish: enter Rock", "Rock: enter Fish", "Fish: exit Rock", "Rock: exit Fish"}));
    EXPECT_FALSE(rb->inPhysicsWorld());
    rb->setBodyType(RigidbodyType2D::Dynamic);
    rb->setSimulated(true);
    h.frames(2);
    EXPECT_EQ(take(), (Events{"Fish: enter Rock", "Rock: enter Fish"}));
}

TEST_F(Triggers, ASceneUnloadEndsContactsOfPersistentObjectsOnly) {
    ASSERT_TRUE(h.load("physics/Triggers"));
    h.world().dontDestroyOnLoad(h.find("Jelly"));
    h.seconds(0.5);
    take();
    ASSERT_TRUE(h.load("physics/Empty"));
    EXPECT_EQ(sorted(take()), sorted({"Jelly: exit Fish/dau", "Jelly: exit Fish"}));
    h.frames(2);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(physics().triggerContactCount(), 0);
}

TEST_F(Triggers, DestroyedObjectsLeaveNoBodiesBehind) {
    ASSERT_TRUE(h.load("physics/Triggers"));
    h.frames(2);
    EXPECT_EQ(physics().bodyCount(), 2);  // the fish's body, the jellyfish's own static body
    h.seconds(0.5);
    h.world().destroy(h.find("Fish"));
    h.world().destroyImmediate(h.find("Jelly"));
    h.frames(1);
    EXPECT_EQ(physics().bodyCount(), 0);
    EXPECT_EQ(physics().triggerContactCount(), 0);
}

}  // namespace
}  // namespace gr::test
