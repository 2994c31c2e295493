// Lifecycle order, destroy timing, handles, activation and the frame clock.
#include <gtest/gtest.h>

#include "RuntimeComponents.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

using Events = std::vector<std::string>;

// The log is static and outlives a test, so SetUp empties it. Each test gets its own Harness, and
// take() hands over the events since the last call and clears them, which lets an expectation
// cover one step alone.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { lifecycleLog().clear(); }
    Events take() {
        Events e = lifecycleLog();
        lifecycleLog().clear();
        return e;
    }
    Harness h;
};

TEST_F(Lifecycle, SceneLoadAwakesThenStartsBeforeTheFirstUpdate) {
    ASSERT_TRUE(h.load("runtime/Lifecycle"));
    // Inactive B and disabled C do not start; B still sleeps, C is awake but not enabled.
    EXPECT_EQ(take(), (Events{"A:awake", "A:enable", "A1:awake", "A1:enable", "C:awake"}));
    h.frame();
    EXPECT_EQ(take(), (Events{"A:start", "A1:start", "A:update", "A1:update"}));
    h.frame();
    // Probe logs just its first update, so an empty log here means that no awake, enable or start
    // ran twice.
    EXPECT_TRUE(take().empty());
}

TEST_F(Lifecycle, ActivationAndEnablingRunTheMissingSteps) {
    ASSERT_TRUE(h.load("runtime/Lifecycle"));
    h.frame();
    take();
    h.find("A")->setActive(false);  // children go with their parent
    EXPECT_EQ(take(), (Events{"A:disable", "A1:disable"}));
    EXPECT_EQ(h.find("A1"), nullptr);  // find sees active objects only

    // B is inactive and find would miss it, hence the root index, with the name check guarding
    // against a changed scene.
    GameObject* b = h.world().roots()[1];
    ASSERT_EQ(b->name, "B");
    b->setActive(true);
    EXPECT_EQ(take(), (Events{"B:awake", "B:enable"}));
    h.world().find("C")->getComponent<Probe>()->setEnabled(true);
    EXPECT_EQ(take(), (Events{"C:enable"}));
    h.frame();
    EXPECT_EQ(take(), (Events{"B:start", "C:start", "B:update", "C:update"}));
}

TEST_F(Lifecycle, ComponentAddedDuringAFrameStartsOnTheNextOne) {
    ASSERT_TRUE(h.load("runtime/Lifecycle"));
    // The pointer serves as a switch: Probe::update tests it for null and makes a new root object,
    // not a child of A.
    h.find("A")->getComponent<Probe>()->spawnOnFirstUpdate = h.find("A");
    h.frame();
    Events e = take();
    // Created in A's update: awake and enabled at once, started only on the next frame.
    auto at = std::find(e.begin(), e.end(), "spawned:awake");
    ASSERT_NE(at, e.end());
    EXPECT_EQ(*(at + 1), "spawned:enable");
    EXPECT_EQ(std::count(e.begin(), e.end(), "spawned:start"), 0);
    h.frame();
    EXPECT_EQ(take(), (Events{"spawned:start", "spawned:update"}));
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndHandlesReadGone) {
    ASSERT_TRUE(h.load("runtime/Lifecycle"));
    h.frame();
    take();
    GameObject* a = h.find("A");
    Ref<GameObject> ref(a);
    // A handle to a component on a child shows that destroying the parent takes its descendants
    // along.
    Ref<Probe> child(h.find("A/A1")->getComponent<Probe>());
    h.world().destroy(a);
    EXPECT_TRUE(ref);  // still there until the frame ends
    h.frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(child);
    EXPECT_THROW((void)child->label, NullReference);
    // The whole subtree is disabled before the first destroy call.
    EXPECT_EQ(take(), (Events{"A:disable", "A1:disable", "A:destroy", "A1:destroy"}));
    h.frames(2);  // the freed memory is never touched again (ASan watches)
    EXPECT_EQ(h.find("A"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyCountsGameTimeAndStandsStillWhenPaused) {
    ASSERT_TRUE(h.load("runtime/Lifecycle"));
    Ref<GameObject> a(h.find("A"));
    // Game time adds up as 0.25 + 0 (paused) + 0.2 = 0.45 s, still short of 0.5; the last 0.1 s
    // brings it to 0.55 and A goes.
    h.world().destroy(a.get(), 0.5f);
    h.seconds(0.25);
    h.world().time.timeScale = 0;
    h.seconds(2);
    EXPECT_TRUE(a);
    h.world().time.timeScale = 1;
    h.seconds(0.2);
    EXPECT_TRUE(a);
    h.seconds(0.1);
    EXPECT_FALSE(a);
}

TEST_F(Lifecycle, DestroyImmediateInsideAnUpdateIsSafe) {
    ASSERT_TRUE(h.load("runtime/Lifecycle"));
    struct Killer : Component {
        GR_COMPONENT(Killer)
    public:
        Ref<GameObject> victim;
        void update() override {
            // The victim goes first, because the next call destroys the object that owns this
            // component and with it the handle.
            if (victim) world().destroyImmediate(victim.get());
            world().destroyImmediate(gameObject());  // itself too, mid-update
        }
    };
    GameObject* k = h.world().createObject("Killer");
    k->addComponent<Killer>()->victim = h.find("A");
    h.frames(3);
    EXPECT_EQ(h.find("Killer"), nullptr);
    EXPECT_EQ(h.find("A"), nullptr);
    EXPECT_TRUE(h.errors().empty());
}

TEST_F(Lifecycle, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    ASSERT_TRUE(h.load("runtime/Lifecycle"));
    struct Faulty : Component {
        GR_COMPONENT(Faulty)
    public:
        Ref<GameObject> nothing;
        // The handle is empty, so the call through it throws on each update.
        void update() override { nothing->setActive(false); }
    };
    h.world().createObject("Faulty")->addComponent<Faulty>();
    h.frames(2);
    // Two frames give two log entries, so a throwing component keeps being updated, and A's count
    // of 2 shows that its updates go on as well.
    EXPECT_GE(h.countLogged("Faulty.update on Faulty"), 2);
    EXPECT_EQ(h.find("A")->getComponent<Probe>()->updates, 2);
}

TEST_F(Lifecycle, ReparentingKeepsOrDropsTheWorldPosition) {
    GameObject* p = h.world().createObject("P");
    p->transform().setPosition({10, 0, 0});
    p->transform().setLocalScale({2, 2, 2});
    GameObject* c = h.world().createObject("C");
    c->transform().setPosition({12, 4, 0});
    c->setParent(p, true);
    EXPECT_NEAR(c->transform().position().x, 12, 1e-4);
    // P sits at x = 10 with scale 2, so world (12, 4) becomes local ((12 - 10) / 2, 4 / 2) = (1,
    // 2).
    EXPECT_NEAR(c->transform().localPosition().x, 1, 1e-4);
    EXPECT_NEAR(c->transform().localPosition().y, 2, 1e-4);
    GameObject* d = h.world().createObject("D");
    d->transform().setPosition({1, 1, 0});
    d->setParent(p, false);
    // Without keeping the world position, (1, 1) stays as the local one: 10 + 1 * 2 = 12 in the
    // world.
    EXPECT_NEAR(d->transform().position().x, 12, 1e-4);
    EXPECT_EQ(d->transform().siblingIndex(), 1);
    d->transform().setSiblingIndex(0);
    EXPECT_EQ(p->child(0), d);
    EXPECT_EQ(h.world().find("P/C"), c);
}

TEST_F(Lifecycle, TurningHalfAboutTheVerticalAxisMirrorsX) {
    GameObject* f = h.world().createObject("Fish");
    f->transform().setPosition({3, 1, 0});
    f->transform().rotate({0, 180, 0});
    // The half turn negates x and leaves y: 3 - 0.5 = 2.5 and 1 + 0.2 = 1.2. A second one
    // completes the full turn, giving 3 + 0.5 = 3.5.
    Vec3 mouth = f->transform().transformPoint({0.5f, 0.2f, 0});
    EXPECT_NEAR(mouth.x, 2.5f, 1e-4);
    EXPECT_NEAR(mouth.y, 1.2f, 1e-4);
    f->transform().rotate({0, 180, 0});
    EXPECT_NEAR(f->transform().transformPoint({0.5f, 0, 0}).x, 3.5f, 1e-4);
    // Three different angles, so that swapped axes would show.
    Vec3 e = Quat::euler({10, 20, 30}).eulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
}

TEST_F(Lifecycle, FindByTagAndTypeSeeActiveObjectsOnly) {
    GameObject* a = h.world().createObject("a");
    a->setTag("fish");
    GameObject* b = h.world().createObject("b");
    b->setTag("fish");
    b->addComponent<Probe>()->label = "b";
    EXPECT_EQ(h.world().findAllWithTag("fish").size(), 2u);
    b->setActive(false);
    EXPECT_EQ(h.world().findAllWithTag("fish").size(), 1u);
    EXPECT_EQ(h.world().findObjectOfType<Probe>(), nullptr);
    EXPECT_NE(h.world().findObjectOfType<Probe>(true), nullptr);
    // a was the last active object with the tag; b still has it but is inactive.
    a->setTag("Untagged");
    EXPECT_EQ(h.world().findWithTag("fish"), nullptr);
}

TEST(Clock, PhysicsStepsFollowGameTimeWithCappedCatchUp) {
    Harness h;
    GameObject* g = h.world().createObject("G");
    auto* p = g->addComponent<Probe>();
    h.seconds(1);  // 60 frames of 1/60 s: 50 steps of 0.02 s
    EXPECT_NEAR(p->fixedUpdates, 50, 1);
    int before = p->fixedUpdates;
    // 1/3 s holds 16.7 steps of 0.02 s, so 16 run, or 17 when time left over from earlier frames
    // completes one more.
    h.world().step(5.0f);  // one very slow frame advances at most a third of a second
    EXPECT_LE(p->fixedUpdates - before, 17);
    EXPECT_NEAR(h.world().time.time(), 1.0 + 1.0 / 3.0, 1e-3);
    h.world().time.timeScale = 0;
    before = p->fixedUpdates;
    h.seconds(1);
    EXPECT_EQ(p->fixedUpdates, before);
    EXPECT_EQ(h.world().time.deltaTime(), 0.0f);
    EXPECT_GT(h.world().time.unscaledDeltaTime(), 0.0f);
}

}  // namespace
}  // namespace gr::test
