// Timed routines, delayed calls and the event bus, against the game clock.
#include <gtest/gtest.h>

#include "RuntimeComponents.hpp"
#include "platform/Methods.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

// Two routines that start each other by name, the pattern every periodic check uses.
struct Ticker : Component {
    GR_COMPONENT(Ticker)
public:
    std::vector<double> ticks;
    int frames = 0;
    bool nested = false;
    void start() override { startRoutine("Begin", Begin()); }
    Routine Begin() {
        co_await seconds(0.05f);
        startRoutine("Wait", Wait());
    }
    Routine Wait() {
        co_await seconds(0.05f);
        ticks.push_back(world().time.time());
        startRoutine("Begin", Begin());
    }
    Routine Inner() {
        co_await seconds(0.5f);
        nested = true;
    }
    Routine Outer(std::vector<std::string>* log) {
        log->push_back("outer start");
        co_await Inner();
        log->push_back("outer after inner");
        co_await nextFrame();
        log->push_back("outer next frame");
    }
    Routine EveryFrame() {
        for (;;) {
            ++frames;
            co_await nextFrame();
        }
    }
};

class Routines : public ::testing::Test {
protected:
    Harness h;
    Ticker* t = nullptr;
    void SetUp() override { t = h.world().createObject("T")->addComponent<Ticker>(); }
};

TEST_F(Routines, AlternatingPairTicksEveryTenthOfASecondOfGameTime) {
    h.seconds(1.0);
    // Each wait ends on the first frame at or after it: a tick every 6 frames.
    ASSERT_GE(t->ticks.size(), 9u);
    for (std::size_t i = 1; i < t->ticks.size(); ++i) EXPECT_NEAR(t->ticks[i] - t->ticks[i - 1], 0.1, 1e-6);
    EXPECT_NEAR(t->ticks[0], 0.1 + 1.0 / 60, 1e-6);  // started on the first frame
}

TEST_F(Routines, PausedClockHoldsWaitsButNotFrameWaits) {
    t->startRoutine(t->EveryFrame());
    h.seconds(0.5);
    std::size_t ticks = t->ticks.size();
    int frames = t->frames;
    h.world().time.timeScale = 0;
    h.seconds(3);
    EXPECT_EQ(t->ticks.size(), ticks);
    EXPECT_EQ(t->frames, frames + 180);
    h.world().time.timeScale = 1;
    h.seconds(0.5);
    EXPECT_GT(t->ticks.size(), ticks + 3);
}

TEST_F(Routines, AwaitingAnotherRoutineResumesWhenItEnds) {
    std::vector<std::string> log;
    t->startRoutine(t->Outer(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start"}));  // runs at once up to its first wait
    h.seconds(0.45);
    EXPECT_FALSE(t->nested);
    while (!t->nested && h.world().time.time() < 1) h.frame();
    EXPECT_NEAR(h.world().time.time(), 0.5, 1e-5);  // started before the first frame
    EXPECT_EQ(log.size(), 2u);
    h.frame();
    EXPECT_EQ(log.back(), "outer next frame");
}

TEST_F(Routines, StopByNameAndEndWithTheObject) {
    h.seconds(0.3);
    t->stopRoutine("Begin");
    t->stopRoutine("Wait");
    std::size_t n = t->ticks.size();
    h.seconds(0.5);
    EXPECT_EQ(t->ticks.size(), n);

    t->startRoutine("Begin", t->Begin());
    t->startRoutine(t->EveryFrame());
    h.seconds(0.2);
    EXPECT_EQ(h.world().scheduler().countRunning(t), 2);
    Ref<Ticker> ref(t);
    h.world().destroy(t->gameObject());
    h.frame();
    EXPECT_FALSE(ref);
    h.seconds(1);  // nothing resumes into the freed component (ASan watches)
}

TEST_F(Routines, DelayedCallsOnceRepeatingAndCancelled) {
    int once = 0, rep = 0;
    t->invoke("Once", 0.5f, [&] { ++once; });
    t->invokeRepeating("Rep", 0.5f, 0.1f, [&] { ++rep; });
    h.seconds(0.45);
    EXPECT_EQ(once + rep, 0);
    h.seconds(0.06);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(rep, 1);
    h.world().time.timeScale = 0;
    h.seconds(1);
    EXPECT_EQ(rep, 1);
    h.world().time.timeScale = 1;
    h.seconds(0.5);
    EXPECT_EQ(once, 1);
    EXPECT_NEAR(rep, 6, 1);
    EXPECT_TRUE(t->isInvoking("Rep"));
    t->cancelInvoke("Rep");
    int r = rep;
    h.seconds(0.5);
    EXPECT_EQ(rep, r);
    t->invoke("Late", 0.2f, [&] { ++once; });
    h.world().destroy(t->gameObject());
    h.seconds(0.5);
    EXPECT_EQ(once, 1);
}

// Frames with nothing due skip the lists; a shorter wait or an earlier call begun
// while a long one is pending must still be met on its own frame.
TEST_F(Routines, ShortWaitsBegunDuringALongOneAreMetOnTime) {
    std::vector<double> at;
    auto waitFor = [&](float s) -> Routine {
        co_await seconds(s);
        at.push_back(h.world().time.time());
    };
    h.frame();
    t->stopAllRoutines();
    t->startRoutine(waitFor(5.0f));
    t->invoke("Long", 5.0f, [] {});
    h.seconds(0.5);
    double begun = h.world().time.time();
    t->startRoutine(waitFor(0.2f));
    int calls = 0;
    double calledAt = 0;
    t->invoke("Soon", 0.1f, [&] { ++calls, calledAt = h.world().time.time(); });
    h.seconds(0.3);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0] - begun, 0.2, 1.0 / 60 + 1e-6);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(calledAt - begun, 0.1, 1.0 / 60 + 1e-6);
}

// Stopping everything of an owner skips owners with nothing scheduled; that must
// hold up when an owner's routines and calls all ended and new ones came after.
TEST_F(Routines, StopAllAfterEverythingEndedAndNewOnesBegan) {
    Ticker* other = h.world().createObject("U")->addComponent<Ticker>();
    h.frame();
    t->stopAllRoutines();
    t->cancelInvoke();
    h.frame();  // swept: nothing of t is left
    EXPECT_EQ(h.world().scheduler().countRunning(t), 0);
    int calls = 0;
    t->startRoutine(t->EveryFrame());
    t->invokeRepeating("Rep", 0.0f, 0.05f, [&] { ++calls; });
    h.seconds(0.2);
    EXPECT_GT(t->frames, 0);
    EXPECT_GT(calls, 0);
    const int framesBefore = t->frames, callsBefore = calls;
    const std::size_t otherTicks = other->ticks.size();
    t->stopAllRoutines();
    h.seconds(0.3);
    EXPECT_EQ(t->frames, framesBefore);
    EXPECT_EQ(calls, callsBefore);
    EXPECT_FALSE(t->isInvoking("Rep"));
    EXPECT_GT(other->ticks.size(), otherTicks);  // another owner's routines go on
}

// The bus knows no game ids: any enum of the caller's, or plain ints.
enum class TestEvent { Coins = 47, Button = 81, Reward = 85 };

TEST(EventBus, CallsListenersAtOnceInOrderAndDropsGoneOwners) {
    Harness h;
    std::vector<std::string> calls;
    GameObject* a = h.world().createObject("a");
    GameObject* b = h.world().createObject("b");
    GameObject* c = h.world().createObject("c");
    auto* pa = a->addComponent<Probe>();
    auto* pb = b->addComponent<Probe>();
    auto* pc = c->addComponent<Probe>();
    EventBus& bus = h.world().events;
    bus.post(TestEvent::Coins);  // nobody listens: nothing happens
    bus.registerListener(TestEvent::Coins, pa, [&](const std::any&) { calls.push_back("a"); });
    bus.registerListener(TestEvent::Coins, pb, [&](const std::any&) { calls.push_back("b"); });
    bus.registerListener(TestEvent::Button, pc, [&](const std::any& p) {
        calls.push_back(std::any_cast<GameObject*>(p)->name);
    });
    bus.registerListener(TestEvent::Reward, pc, [&](const std::any& p) {
        calls.push_back(std::to_string(std::any_cast<int>(p)));
    });
    bus.post(TestEvent::Coins);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    bus.post(TestEvent::Button, b);
    bus.post(TestEvent::Reward, 300);
    EXPECT_EQ(calls.back(), "300");
    EXPECT_EQ(calls[2], "b");

    calls.clear();
    h.world().destroyImmediate(a);
    bus.post(TestEvent::Coins);
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
    EXPECT_EQ(bus.listenerCount(TestEvent::Coins), 1u);
    bus.post(47);  // the same id as a plain int
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "b"}));
}

TEST(ByNameCalls, AnAbsentObjectIsQuietAnUnknownTypeIsAnError) {
    Harness h;
    // Registered but not in the scene: a normal case, nothing to report.
    EXPECT_FALSE(Methods::callOnFirst(h.world(), "Pressable", "Press"));
    EXPECT_TRUE(h.errors().empty());
    // No component of that name exists at all: a fault of the caller.
    h.clearLog();
    EXPECT_FALSE(Methods::callOnFirst(h.world(), "NoSuchManager", "Show"));
    EXPECT_TRUE(h.logged("no component type \"NoSuchManager\" is registered"));
}

TEST(Random, RangesIncludeBothEnds) {
    Random r(7);
    bool lo = false, hi = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(0, 1);
        ASSERT_TRUE(v == 0 || v == 1);
        (v ? hi : lo) = true;
        float f = r.range(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(lo && hi);
    Random a(3), b(3);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.range(-170, 169), b.range(-170, 169));
}

}  // namespace
}  // namespace gr::test
