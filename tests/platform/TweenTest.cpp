// Tweens on the game clock: each kind reaching its end, eases, delays, loops,
// killing, punches and paths.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/Registry.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/Tweens.hpp"
#include "support/Harness.hpp"

namespace gr::test {

// A component with a plain value and a colour, standing in for a sprite.
class TweenHolder : public Component {
    GR_COMPONENT(TweenHolder)
public:
    float v = 0;
    // Alpha starts at 0, which gives the fade case its start value.
    Color color{1, 1, 1, 0};
};
GR_REGISTER_COMPONENT(TweenHolder);

// Starts a half-second move in its first update, as game components do.
class TweenStarter : public Component {
    GR_COMPONENT(TweenStarter)
public:
    Tween tween;
    void update() override {
        // isActive() is false both before the tween is made and after it has ended. The flag tells
        // these apart, so a finished move is not started again.
        if (!tween.isActive() && !started) tween = Tween::moveX(gameObject(), 4, 0.5f);
        started = true;
    }

private:
    bool started = false;
};
GR_REGISTER_COMPONENT(TweenStarter);

namespace {

// Must match the time step of one harness frame, since durations are turned into frame counts with
// it.
constexpr int kFps = 60;
// Rounds instead of truncating, so a float product just below a whole number does not lose a
// frame. 0.15 s gives 9 frames.
int framesFor(float seconds) { return int(std::lround(seconds * kFps)); }

// The harness is a plain member, so each test gets a fresh world, clock and log.
class TweenTest : public ::testing::Test {
protected:
    GameObject* make(const char* name = "T") {
        GameObject* o = h.world().createObject(name);
        // The three coordinates differ, so a tween that moves the wrong axis shows up. Many
        // expected values below start from this x of 1.
        o->transform().setPosition({1, 2, 3});
        o->addComponent<TweenHolder>();
        return o;
    }
    TweenHolder* holder(GameObject* o) { return o->getComponent<TweenHolder>(); }
    Harness h;
};

// ------------------------------------------------------------------ every kind, one table

struct KindCase {
    const char* name;
    Ease ease;
    float duration;
    // Sets the object up and starts the tween with its default ease; the test then sets `ease` on
    // the returned handle.
    std::function<Tween(GameObject*)> start;
    std::function<float(GameObject*)> read;
    float from, to;
    // False for the punch, which begins and ends at the same value and so has no way between to
    // measure.
    bool midIsEased;  // halfway the value is from + (to - from) * ease(0.5)
    float tolerance = 1e-4f;
};

std::vector<KindCase> kindCases() {
    // The lambdas below capture this helper by copy, because the table outlives the function that
    // builds it.
    auto hold = [](GameObject* o) { return o->getComponent<TweenHolder>(); };
    return {
        {"move", Ease::SineOut, 1.0f, [](GameObject* o) { return Tween::move(o, {5, 2, 3}, 1.0f); },
         [](GameObject* o) { return o->transform().position().x; }, 1, 5, true},
        {"moveX", Ease::QuadIn, 0.5f, [](GameObject* o) { return Tween::moveX(o, -3, 0.5f); },
         [](GameObject* o) { return o->transform().position().x; }, 1, -3, true},
        {"moveY", Ease::BackOut, 2.0f, [](GameObject* o) { return Tween::moveY(o, -0.5f, 2.0f); },
         [](GameObject* o) { return o->transform().position().y; }, 2, -0.5f, true},
        {"moveLocal under a parent", Ease::Linear, 1.0f,
         [](GameObject* o) {
             GameObject* p = o->world().createObject("Parent");
             p->transform().setPosition({10, 0, 0});
             o->setParent(p, false);
             // Set after the parenting, so the start is {1, 2, 3} in local space whatever
             // setParent did to the position.
             o->transform().setLocalPosition({1, 2, 3});
             return Tween::moveLocal(o, {1, 6, 3}, 1.0f);
         },
         [](GameObject* o) { return o->transform().localPosition().y; }, 2, 6, true},
        {"scale", Ease::BounceOut, 0.25f, [](GameObject* o) { return Tween::scale(o, Vec3{0.2f, 0.2f, 0}, 0.25f); },
         [](GameObject* o) { return o->transform().localScale().x; }, 1, 0.2f, true},
        {"uniform scale", Ease::SineOut, 0.5f, [](GameObject* o) { return Tween::scale(o, 2.2f, 0.5f); },
         [](GameObject* o) { return o->transform().localScale().z; }, 1, 2.2f, true},
        {"rotate", Ease::Linear, 1.0f, [](GameObject* o) { return Tween::rotate(o, {0, 0, 90}, 1.0f); },
         [](GameObject* o) { return o->transform().localEulerAngles().z; }, 0, 90, true, 1e-2f},
        {"value", Ease::Linear, 2.0f,
         [hold](GameObject* o) {
             TweenHolder* c = hold(o);
             // The start of 10 is passed to the tween as an argument. Writing it to `v` as well is
             // what lets the check before the first frame read 10.
             c->v = 10;
             return Tween::value(c, 10, 20, 2.0f, [c](float x) { c->v = x; });
         },
         [hold](GameObject* o) { return hold(o)->v; }, 10, 20, true},
        {"value from a getter", Ease::SineIn, 1.0f,
         [hold](GameObject* o) {
             TweenHolder* c = hold(o);
             // Here no start is passed: the tween has to get the 5 through the getter.
             c->v = 5;
             return Tween::to(c, [c] { return c->v; }, [c](float x) { c->v = x; }, 9, 1.0f);
         },
         [hold](GameObject* o) { return hold(o)->v; }, 5, 9, true},
        {"sprite fade", Ease::Linear, 1.0f, [hold](GameObject* o) { return Tween::fade(hold(o), 1.0f, 1.0f); },
         [hold](GameObject* o) { return hold(o)->color.a; }, 0, 1, true},
        {"straight path", Ease::Linear, 2.0f,
         [](GameObject* o) { return Tween::path(o, {{4, 2, 3}, {7, 2, 3}}, 2.0f); },
         [](GameObject* o) { return o->transform().position().x; }, 1, 7, true},
        {"punch scale", Ease::SineOut, 0.15f,
         [](GameObject* o) { return Tween::punchScale(o, {0.15f, 0.15f, 0.15f}, 0.15f, 8, 1); },
         [](GameObject* o) { return o->transform().localScale().x; }, 1, 1, false},
    };
}

TEST_F(TweenTest, EachKindReachesItsEndAtItsDurationWithItsEase) {
    for (const KindCase& c : kindCases()) {
        SCOPED_TRACE(c.name);
        GameObject* o = make();
        Tween t = c.start(o).ease(c.ease);
        int completed = 0;
        // Captures a local of this loop pass, so the object is destroyed before the pass ends.
        t.onComplete([&] { ++completed; });
        EXPECT_NEAR(c.read(o), c.from, c.tolerance) << "nothing moves before the first frame";

        const int total = framesFor(c.duration);
        h.frames(total / 2);
        // An odd count has no frame exactly at the middle: 0.25 s is 15 frames, so that case skips
        // this check. For "move", sine out at 0.5 is about 0.7071 and x must be 1 + 4 * 0.7071,
        // about 3.83.
        if (c.midIsEased && total % 2 == 0) {
            EXPECT_NEAR(c.read(o), c.from + (c.to - c.from) * evaluate(c.ease, 0.5f), 1e-3f + c.tolerance);
        }
        // Stops one frame short of the end for even and odd counts alike. With 15 frames this is 7
        // + 7 = 14, and the single frame below is the fifteenth.
        h.frames(total - total / 2 - 1);
        EXPECT_TRUE(t.isActive()) << "one frame before the end";
        EXPECT_EQ(completed, 0);
        h.frame();
        EXPECT_NEAR(c.read(o), c.to, c.tolerance);
        EXPECT_FALSE(t.isActive());
        EXPECT_EQ(completed, 1);
        h.frames(5);
        EXPECT_NEAR(c.read(o), c.to, c.tolerance) << "a finished tween leaves its value alone";
        EXPECT_EQ(completed, 1);
        // Removes the object along with its tweens, so the next kind starts without leftovers.
        h.world().destroyImmediate(o);
    }
    EXPECT_TRUE(h.errors().empty());
}

TEST(TweenEase, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
    // Walks the enum by number, so it relies on the values being consecutive from Linear to
    // ElasticOut. An ease added outside that range is not covered.
    for (int e = int(Ease::Linear); e <= int(Ease::ElasticOut); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(evaluate(Ease(e), 0), 0, 1e-6f);
        EXPECT_NEAR(evaluate(Ease(e), 1), 1, 1e-6f);
        // Continuous at the ends: no jump in the first or last hundredth.
        EXPECT_NEAR(evaluate(Ease(e), 0.001f), 0, 0.02f);
        EXPECT_NEAR(evaluate(Ease(e), 0.999f), 1, 0.02f);
    }
    struct Point {
        Ease ease;
        float t, value;
    };
    // Points worked out by hand. Quad out at 0.5 is 1 - 0.5 * 0.5 = 0.75. Bounce out at 0.5 is in
    // its second hop: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625.
    const Point points[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::SineIn, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::SineOut, 0.5f, std::sqrt(0.5f)},
        {Ease::SineInOut, 0.5f, 0.5f},
        {Ease::QuadOut, 0.5f, 0.75f},
        {Ease::CubicInOut, 0.5f, 0.5f},
        {Ease::BounceOut, 1 / 2.75f, 1.0f},  // the first hop touches the end
        {Ease::BounceOut, 0.5f, 0.765625f},
    };
    for (const Point& p : points) EXPECT_NEAR(evaluate(p.ease, p.t), p.value, 1e-4f) << int(p.ease) << " at " << p.t;
    // Samples 101 points and keeps the highest. An ease that stayed within 0 to 1 could not pass
    // 1.05.
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, evaluate(Ease::BackOut, i / 100.0f));
    EXPECT_GT(peak, 1.05f) << "back out overshoots";
    float low = 1;
    for (int i = 0; i <= 100; ++i) low = std::min(low, evaluate(Ease::BackIn, i / 100.0f));
    EXPECT_LT(low, -0.05f) << "back in pulls back first";
}

// ------------------------------------------------------------------ loops

TEST_F(TweenTest, YoyoLoopGoesThereAndBackAndEndsWhereTheLastLoopEnds) {
    GameObject* o = make();
    TweenHolder* c = holder(o);
    int steps = 0, completed = 0;
    // Two loops of 60 frames each. The four steps below, 30 + 30 + 15 + 45, add up to exactly
    // these 120 frames.
    Tween t = Tween::value(c, 0, 1, 1.0f, [c](float x) { c->v = x; })
                  .loops(2, LoopType::Yoyo)
                  .onStepComplete([&] { ++steps; })
                  .onComplete([&] { ++completed; });
    h.frames(30);
    EXPECT_NEAR(c->v, 0.5f, 1e-4f);
    h.frames(30);
    EXPECT_NEAR(c->v, 1.0f, 1e-4f);
    // The step callback fires at the end of a loop, also for the last one, where the completion
    // callback follows once for the whole tween.
    EXPECT_EQ(steps, 1);
    h.frames(15);
    EXPECT_NEAR(c->v, 0.75f, 1e-4f) << "on the way back";
    h.frames(45);
    EXPECT_NEAR(c->v, 0.0f, 1e-4f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenTest, YoyoBackwardsRunsTheEaseInReverse) {
    GameObject* o = make();
    TweenHolder* c = holder(o);
    Tween::value(c, 0, 1, 1.0f, [c](float x) { c->v = x; }).ease(Ease::QuadIn).loops(2, LoopType::Yoyo);
    // One full loop and a quarter of the way back. Running the curve in reverse gives 0.75 squared
    // = 0.5625, while easing the way back afresh would give 1 - 0.25 squared = 0.9375.
    h.frames(60 + 15);
    // A quarter into the way back the position is 0.75 along the curve.
    EXPECT_NEAR(c->v, evaluate(Ease::QuadIn, 0.75f), 1e-4f);
}

TEST_F(TweenTest, RestartLoopsAndEndlessLoops) {
    GameObject* o = make();
    TweenHolder* c = holder(o);
    // Without a loop type each loop starts over. A loop is 30 frames long, so frame 45 is halfway
    // from 1 to 2.
    Tween::move(o, {2, 2, 3}, 0.5f).loops(3);
    h.frames(45);  // halfway into the second loop
    EXPECT_NEAR(o->transform().position().x, 1.5f, 1e-4f) << "each loop starts from the start again";
    h.frames(45);
    EXPECT_NEAR(o->transform().position().x, 2.0f, 1e-4f);
    // Three loops of 30 frames are over after 90, and the object must then be free of tweens.
    EXPECT_FALSE(Tween::isTweening(o));

    int steps = 0;
    // A count of -1 runs without end. A loop of 0.25 s fits 40 times into the 10 seconds below.
    Tween forever = Tween::value(c, 0, 1, 0.25f, [c](float x) { c->v = x; })
                        .loops(-1, LoopType::Yoyo)
                        .onStepComplete([&] { ++steps; });
    h.seconds(10);
    EXPECT_TRUE(forever.isActive());
    EXPECT_EQ(steps, 40);
    EXPECT_EQ(forever.completedLoops(), 40);
}

// ------------------------------------------------------------------ clock and delay

TEST_F(TweenTest, RunsOnTheGameClockUnlessToldToUseRealTime) {
    GameObject* a = make("A");
    GameObject* b = make("B");
    // Both go from 1 to 3 in 60 frames. After 30 frames at normal speed and 30 paused, the scaled
    // one is still at 2 while the other has arrived.
    Tween::moveX(a, 3, 1.0f);
    Tween::moveX(b, 3, 1.0f).unscaledTime();
    h.frames(30);
    h.world().time.timeScale = 0;
    h.frames(30);
    EXPECT_NEAR(a->transform().position().x, 2.0f, 1e-4f) << "frozen while paused";
    EXPECT_NEAR(b->transform().position().x, 3.0f, 1e-4f) << "menus shown while paused go on";
    h.world().time.timeScale = 2;
    // At scale 2 these 15 frames count as the half second that the first tween still lacks.
    h.frames(15);
    EXPECT_NEAR(a->transform().position().x, 3.0f, 1e-4f) << "twice as fast at scale 2";
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenTheTweenBegins) {
    GameObject* o = make();
    bool done = false;
    Tween::moveX(o, 10, 0.25f).delay(1.0f).ease(Ease::SineOut).onComplete([&] { done = true; });
    h.frames(30);
    o->transform().setPosition({6, 2, 3});  // moved by someone else during the delay
    h.frames(30);
    EXPECT_NEAR(o->transform().position().x, 6.0f, 1e-4f) << "still waiting";
    h.frames(8);
    // The delay of 60 frames is over and 8 of the 15 tween frames have run. The move starts from
    // 6, where the object was put during the delay, and not from the 1 it had when the tween was
    // made.
    EXPECT_NEAR(o->transform().position().x, 6 + 4 * evaluate(Ease::SineOut, 8 / 15.0f), 1e-3f);
    h.frames(7);
    EXPECT_NEAR(o->transform().position().x, 10.0f, 1e-4f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, ZeroDurationAppliesTheEndAtOnce) {
    GameObject* o = make();
    o->transform().setPosition({4, 1, 8});
    bool done = false;
    Tween::moveY(o, -0.5f, 0).onComplete([&] { done = true; });
    // No frame has run, so the value was written by the call that made the tween.
    EXPECT_EQ(o->transform().position(), (Vec3{4, -0.5f, 8})) << "only y moves, at once";
    // The callback is attached after moveY has returned, so completing inside that call would miss
    // it. Leaving completion to the next update gives the chained calls time to be made.
    EXPECT_FALSE(done);
    h.frame();
    EXPECT_TRUE(done) << "completion comes with the next update";

    // With a delay the end waits for it.
    Tween::scale(o, 3.0f, 0).delay(0.5f);
    // The delay is chained on after the call that makes the tween, and still the old scale must be
    // in place here.
    EXPECT_EQ(o->transform().localScale(), (Vec3{1, 1, 1}));
    h.seconds(0.5);
    EXPECT_EQ(o->transform().localScale(), (Vec3{3, 3, 3}));
}

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsCountingAfterIt) {
    GameObject* o = make();
    auto* starter = o->addComponent<TweenStarter>();
    h.frame();
    // An exact comparison: the frame in which the tween is made must not advance it at all.
    EXPECT_EQ(o->transform().position().x, 1.0f) << "made in this frame's update";
    // The half second is 30 frames counted from the frame after the start, so the tween is still
    // active after 29 and done after one more.
    h.frames(29);
    EXPECT_TRUE(starter->tween.isActive());
    h.frame();
    EXPECT_NEAR(o->transform().position().x, 4.0f, 1e-4f);
    EXPECT_FALSE(starter->tween.isActive());

    TweenHolder* c = holder(o);
    // Made in a completion callback, i.e. inside the tween update of a frame.
    Tween::value(c, 0, 1, 0.5f, [](float) {}).onComplete([c] {
        Tween::value(c, 0, 1, 0.5f, [c](float x) { c->v = x; });
    });
    // The outer tween completes on the last of these frames and its callback makes the inner one.
    // The inner setter must not have moved `v` by then.
    h.frames(30);
    EXPECT_EQ(c->v, 0.0f);
    h.frames(1);
    // One of 30 frames has passed, which with a linear ease is 1/30 of the way from 0 to 1.
    EXPECT_NEAR(c->v, 1 / 30.0f, 1e-4f);
    h.frames(29);
    EXPECT_NEAR(c->v, 1.0f, 1e-4f);
}

// ------------------------------------------------------------------ killing

TEST_F(TweenTest, ATweenEndsSilentlyWithItsTargetObject) {
    GameObject* o = make();
    GameObject* other = make("Other");
    TweenHolder* c = holder(other);
    int completed = 0, updates = 0;
    Tween move = Tween::move(o, {9, 9, 9}, 1.0f).onComplete([&] { ++completed; });
    // A value tween owned by a component ends with that component's object too.
    Tween owned = Tween::value(c, 0, 1, 1.0f, [&updates](float) { ++updates; }).onComplete([&] { ++completed; });
    h.frames(10);
    h.world().destroy(o);
    h.world().destroy(other);
    h.frame();  // destroyed at the end of this frame
    // Taken after the frame in which the objects go away, because the tween may still update
    // during that frame.
    const int updatesBefore = updates;
    h.frames(80);
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(owned.isActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(updates, updatesBefore);
    // The handles being inactive is not enough: the world's tween list must not keep dead entries
    // either.
    EXPECT_EQ(Tweens::of(h.world()).activeCount(), 0);
    EXPECT_TRUE(h.errors().empty());
}

TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEnd) {
    GameObject* o = make();
    int completed = 0;
    Tween a = Tween::moveX(o, 3, 1.0f).onComplete([&] { ++completed; });
    h.frames(30);
    // A plain kill leaves x at the halfway value of 2 and does not call the completion callback.
    a.kill();
    h.frames(60);
    EXPECT_NEAR(o->transform().position().x, 2.0f, 1e-4f);
    EXPECT_EQ(completed, 0);

    // Starts from the 2 left by the killed tween, so the second loop ends there and not at 5.
    Tween b = Tween::moveX(o, 5, 1.0f).loops(2, LoopType::Yoyo).onComplete([&] { ++completed; });
    h.frames(10);
    // Jumps to the end and runs the completion callback inside the call, with no frame needed.
    b.kill(true);
    EXPECT_NEAR(o->transform().position().x, 2.0f, 1e-4f) << "a 2-loop yoyo ends where it began";
    EXPECT_EQ(completed, 1);
    b.kill(true);
    EXPECT_EQ(completed, 1) << "a dead tween cannot complete twice";
}

TEST_F(TweenTest, KillByObjectEndsEveryTweenOnIt) {
    GameObject* o = make();
    GameObject* other = make("Other");
    int completed = 0;
    Tween::moveX(o, 3, 1.0f).onComplete([&] { ++completed; });
    Tween::scale(o, 2.0f, 1.0f).onComplete([&] { ++completed; });
    Tween survivor = Tween::moveX(other, 3, 1.0f);
    h.frames(6);
    // Returns how many tweens it ended. Passing true sends both to their end values and completes
    // them, as the checks below show.
    EXPECT_EQ(Tween::kill(o, true), 2);
    EXPECT_EQ(completed, 2);
    EXPECT_NEAR(o->transform().position().x, 3.0f, 1e-4f);
    EXPECT_EQ(o->transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_FALSE(Tween::isTweening(o));
    EXPECT_TRUE(survivor.isActive());
    // With nothing left on the object the call finds no tween and returns 0.
    EXPECT_EQ(Tween::kill(o), 0);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensWhileTweensRun) {
    GameObject* o = make();
    TweenHolder* c = holder(o);
    Tween victim = Tween::moveY(o, 10, 1.0f);
    int frames = 0;
    // The callback runs in the middle of the tween update, so that loop must cope with one entry
    // ending and another being added under it.
    Tween::value(c, 0, 1, 1.0f, [](float) {}).onUpdate([&] {
        if (++frames == 3) {
            victim.kill();
            Tween::moveX(o, 7, 0.5f);
        }
    });
    // The new move needs 30 frames from about the third, so it is done well before the fortieth.
    h.frames(40);
    EXPECT_FALSE(victim.isActive());
    EXPECT_NEAR(o->transform().position().x, 7.0f, 1e-4f);
    // Killed around frame 3, y is at about 2 + 8 * 3 / 60 = 2.4. Left running for 40 frames it
    // would have passed 7.
    EXPECT_LT(o->transform().position().y, 3.0f);
}

TEST_F(TweenTest, AFailingCallbackStopsItsTweenOnly) {
    GameObject* o = make();
    int calls = 0;
    Tween bad = Tween::value(holder(o), 0, 1, 1.0f, [&](float) {
        ++calls;
        // The exception must not leave the tween update: it is logged once, ends this tween, and
        // the move beside it runs on to its end.
        throw std::runtime_error("broken setter");
    });
    Tween good = Tween::moveX(o, 4, 1.0f);
    h.frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(bad.isActive());
    EXPECT_EQ(h.countLogged("broken setter"), 1);
    EXPECT_NEAR(o->transform().position().x, 4.0f, 1e-4f);
}

TEST_F(TweenTest, FreeTweensEndWithTheSceneBoundOnesWithTheirObjects) {
    GameObject* keep = make("Keep");
    h.world().dontDestroyOnLoad(keep);
    float free = 0;
    // Has no target, so no object's end can stop it; the scene unloading has to.
    Tween loose = Tween::value(0, 1, 1.0f, [&free](float x) { free = x; });
    Tween bound = Tween::moveX(keep, 5, 1.0f);
    h.frames(6);
    // Called directly instead of loading a scene. The loose tween stops at 6 of 60 frames, which
    // is 0.1, while the bound one keeps running.
    Tweens::of(h.world()).sceneUnloading();
    h.frames(60);
    EXPECT_FALSE(loose.isActive());
    EXPECT_NEAR(free, 0.1f, 1e-4f);
    EXPECT_NEAR(keep->transform().position().x, 5.0f, 1e-4f);
}

TEST_F(TweenTest, NoTargetGivesAnEmptyHandleAndAnError) {
    // The chained calls must be harmless on an empty handle, so that a missing target costs one
    // error line and not a crash in the middle of the chain.
    Tween t = Tween::move(nullptr, {1, 1, 1}, 1.0f).ease(Ease::SineOut).onComplete([] {});
    EXPECT_FALSE(t.isActive());
    t.kill(true);
    EXPECT_EQ(h.countLogged("Tween.move"), 1);
    // The cast gives the null pointer a component type, which a bare nullptr would lack.
    EXPECT_FALSE(Tween::fade(static_cast<TweenHolder*>(nullptr), 1.0f, 1.0f).isActive());
    EXPECT_EQ(h.countLogged("Tween.fade"), 1);
}

// ------------------------------------------------------------------ punch

float trackScaleX(Harness& h, GameObject* o, int frames, float& lo, float& hi) {
    // Sets both outputs before the loop, since the caller passes them in uninitialised. The scale
    // before the first frame counts towards the range.
    lo = hi = o->transform().localScale().x;
    for (int i = 0; i < frames; ++i) {
        h.frame();
        lo = std::min(lo, o->transform().localScale().x);
        hi = std::max(hi, o->transform().localScale().x);
    }
    return o->transform().localScale().x;
}

TEST_F(TweenTest, PunchScaleSwingsAroundTheScaleAndSettlesBackOnIt) {
    struct Case {
        float duration;
        int vibrato;
        float elasticity;
        bool goesBelow;
    };
    // Elasticity decides whether the scale swings back below its rest value: with 1 it does, with
    // 0 it stays at or above it.
    const Case cases[] = {{0.15f, 8, 1, true}, {1.0f, 10, 1, true}, {1.0f, 10, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " s, vibrato " << c.vibrato << ", elasticity " << c.elasticity);
        GameObject* o = make();
        // A rest scale of 2 instead of 1 shows that the punch returns to the object's own scale
        // and not to a fixed one.
        o->transform().setLocalScale({2, 2, 2});
        Tween::punchScale(o, {0.15f, 0.15f, 0.15f}, c.duration, c.vibrato, c.elasticity).ease(Ease::SineOut);
        float lo, hi;
        float end = trackScaleX(h, o, framesFor(c.duration), lo, hi);
        EXPECT_FLOAT_EQ(end, 2.0f);
        EXPECT_GT(hi, 2.05f) << "it punches out";
        // The rest scale of 2 plus the punch of 0.15 is the ceiling, with a little room for float
        // rounding.
        EXPECT_LE(hi, 2.15f + 1e-4f) << "never beyond the amount";
        if (c.goesBelow) {
            EXPECT_LT(lo, 1.99f);
        } else {
            EXPECT_GE(lo, 2.0f - 1e-5f);
        }
        h.world().destroyImmediate(o);
    }
}

TEST_F(TweenTest, RepeatedPunchesNeverDriftTheScale) {
    GameObject* o = make();
    for (int press = 0; press < 5; ++press) {
        // A punch lasts 9 frames but the next comes after 2, while the object is still off its
        // rest scale. Taking that scale as the new rest would add an error with each press.
        Tween::punchScale(o, {0.15f, 0.15f, 0.15f}, 0.15f, 8, 1).ease(Ease::SineOut);
        h.frames(2);  // pressed again before the last punch is over
    }
    h.frames(20);
    // Compared exactly, so even a small remainder from the five presses would fail.
    EXPECT_EQ(o->transform().localScale(), (Vec3{1, 1, 1}));
}

// ------------------------------------------------------------------ paths

TEST_F(TweenTest, CatmullRomPathPassesThroughEveryPointAtAnEvenSpeed) {
    GameObject* o = make();
    // The path begins at the object's position, which is not part of the list of points.
    o->transform().setPosition({0, 0, 0});
    const std::vector<Vec3> points = {{2, 2, 0}, {4, 0, 0}, {6, 2, 0}, {8, 0, 0}};
    Tween::path(o, points, 2.0f, PathType::CatmullRom).resolution(10);
    // Starts far above any real distance, so the first frame replaces it.
    std::vector<float> closest(points.size(), 1e9f);
    std::vector<float> steps;
    Vec3 prev = o->transform().position();
    for (int i = 0; i < 120; ++i) {
        h.frame();
        Vec3 p = o->transform().position();
        steps.push_back(Vec3::distance(p, prev));
        prev = p;
        for (std::size_t k = 0; k < points.size(); ++k) closest[k] = std::min(closest[k], Vec3::distance(p, points[k]));
    }
    // Frames seldom land exactly on a point. The path is at least 4 * 2.83 = 11.3 long over 120
    // frames, so a step is about 0.1 and the nearest frame is about half a step away.
    for (std::size_t k = 0; k < points.size(); ++k) EXPECT_LT(closest[k], 0.1f) << "point " << k;
    EXPECT_EQ(o->transform().position(), points.back());
    const auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
    // Compares the longest step with the shortest over the whole path, so a slowdown near a single
    // point would show up.
    EXPECT_LT(*hi / *lo, 1.25f) << "linear ease walks the length evenly";
}

TEST_F(TweenTest, PathSideViewFacesTheWayAheadWithoutTurningUpsideDown) {
    struct Case {
        const char* name;
        Vec3 to;
    };
    const Case cases[] = {{"right", {5, 0, 0}}, {"left", {-5, 0, 0}}, {"up and left", {-3, 3, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = make();
        o->transform().setPosition({0, 0, 0});
        // Turns on facing along the path; the last part of this test leaves it out and expects no
        // rotation.
        Tween::path(o, {c.to}, 1.0f).lookAhead(0.01f);
        h.frames(30);
        // The direction as a unit vector: {-3, 3, 0} gives about {-0.707, 0.707, 0}.
        const Vec3 dir = c.to.normalized();
        const Vec3 right = o->transform().right();
        EXPECT_NEAR(right.x, dir.x, 1e-3f);
        EXPECT_NEAR(right.y, dir.y, 1e-3f);
        // Going left could also be reached by turning half a circle in the picture plane, which
        // would put the sprite on its head. This rules that out.
        EXPECT_GE(o->transform().up().y, -1e-4f) << "the sprite's top stays up";
        h.frames(30);
        // At the end there is no path left to look along, so the last direction has to be kept.
        EXPECT_NEAR(o->transform().right().x, dir.x, 1e-3f) << "still facing along at the end";
        h.world().destroyImmediate(o);
    }
    // Without a look-ahead the rotation is left alone.
    GameObject* o = make();
    Tween::path(o, {{-4, 0, 0}}, 0.5f);
    h.frames(30);
    // Exactly the identity: without a look-ahead the path does not write the rotation at all, even
    // though this move goes left.
    EXPECT_EQ(o->transform().rotation(), Quat());
}

}  // namespace
}  // namespace gr::test
