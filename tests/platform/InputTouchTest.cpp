// Touches with phases, the mouse as the first touch, single-touch mode, and the
// SDL events that feed them, seen by a component in a running scene.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/Registry.hpp"
#include "platform/input/SdlEvents.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

// What a game component sees of the first touch and the pointer, frame by frame.
class TouchRecorder : public Component {
    GR_COMPONENT(TouchRecorder)
public:
    // One snapshot per update. When count is 0 the touch fields keep these defaults, so phase
    // reads Began although there is no touch; check count before trusting phase.
    struct Seen {
        int count = 0;
        int finger = -1;
        TouchPhase phase = TouchPhase::Began;
        Vec2 position, delta;
        bool pointerDown = false, pointerUp = false;
    };
    // Grows by one entry per update, in frame order, so the newest frame is at the back.
    std::vector<Seen> frames;
    void update() override {
        const Input& in = world().input;
        Seen s;
        s.count = in.touchCount();
        if (s.count > 0) {
            Touch t = in.touch(0);
            s.finger = t.fingerId;
            s.phase = t.phase;
            s.position = t.position;
            s.delta = t.deltaPosition;
        }
        s.pointerDown = in.pointerDown();
        s.pointerUp = in.pointerUp();
        frames.push_back(s);
    }
};
GR_REGISTER_COMPONENT(TouchRecorder);

// Builds an event by hand for Input::push, bypassing both SDL translation and the harness's
// pointer calls. Mouse kinds go through it too, with id 0.
Input::Event finger(Input::Kind k, int id, Vec2 p) {
    Input::Event e;
    e.kind = k;
    e.id = id;
    e.pos = p;
    return e;
}

// gtest constructs a new fixture, and with it a new Harness, for each test, so a setting such as
// multiTouchEnabled = false does not carry over to the next one.
struct TouchFixture : ::testing::Test {
    Harness h;
    TouchRecorder* rec = nullptr;
    void SetUp() override {
        ASSERT_TRUE(h.load("device/Touches"));
        // Nothing here adds the recorder: the object named Recorder in the loaded scene must
        // already carry it. The pointer is borrowed and never deleted by the fixture.
        rec = h.get<TouchRecorder>("Recorder");
        ASSERT_NE(rec, nullptr);
        h.frame();
        // Drops what the warm-up frame recorded, so each test starts with an empty list.
        rec->frames.clear();
    }
    Input& in() { return h.world().input; }
    // Needs at least one h.frame() since frames was last cleared, because back() on an empty
    // vector is undefined.
    const TouchRecorder::Seen& last() { return rec->frames.back(); }
};

using K = Input::Kind;
using P = TouchPhase;

// Each step queues events, runs one frame, and names the phase the component sees (-1: no touch).
struct Step {
    std::vector<Input::Event> events;
    int phase;
};
struct PhaseCase {
    const char* name;
    std::vector<Step> steps;
};

// An empty event list shows what happens on its own a frame later. In "press and lift queued
// together", step 0 pushes both events and sees Began, step 1 pushes nothing and sees Ended, and
// step 2 sees no touch: the lift waited one frame.
const PhaseCase kPhaseCases[] = {
    {"press, drag, hold, lift",
     {{{finger(K::FingerDown, 3, {100, 100})}, int(P::Began)},
      {{finger(K::FingerMove, 3, {150, 100})}, int(P::Moved)},
      {{}, int(P::Stationary)},
      {{finger(K::FingerUp, 3, {150, 100})}, int(P::Ended)},
      {{}, -1}}},
    {"press and lift queued together are two frames",
     {{{finger(K::FingerDown, 1, {10, 10}), finger(K::FingerUp, 1, {10, 10})}, int(P::Began)},
      {{}, int(P::Ended)},
      {{}, -1}}},
    {"moves within the frame of the press stay Began",
     {{{finger(K::FingerDown, 1, {10, 10}), finger(K::FingerMove, 1, {20, 10})}, int(P::Began)},
      {{}, int(P::Stationary)}}},
    {"the system takes the touch away",
     {{{finger(K::FingerDown, 2, {10, 10})}, int(P::Began)},
      {{finger(K::FingerCancel, 2, {10, 10})}, int(P::Canceled)},
      {{}, -1}}},
    {"lift then press again in one frame",
     {{{finger(K::FingerDown, 1, {10, 10})}, int(P::Began)},
      {{finger(K::FingerUp, 1, {10, 10}), finger(K::FingerDown, 1, {30, 30})}, int(P::Ended)},
      {{}, int(P::Began)},
      {{}, int(P::Stationary)}}},
    {"mouse press is the first touch",
     {{{finger(K::PointerDown, 0, {5, 5})}, int(P::Began)},
      {{finger(K::PointerMove, 0, {9, 5})}, int(P::Moved)},
      {{finger(K::PointerUp, 0, {9, 5})}, int(P::Ended)},
      {{}, -1}}},
    {"a move of an unknown finger is ignored",
     {{{finger(K::FingerMove, 7, {10, 10})}, -1}}},
};

TEST_F(TouchFixture, PhasesFollowTheEventsOneChangePerFrame) {
    for (const PhaseCase& c : kPhaseCases) {
        SCOPED_TRACE(c.name);
        // Some cases finish with a finger still down, such as the one whose moves stay Began.
        // Without the reset that touch would still be counted in the next case, where a count of 1
        // or 0 is expected.
        in().reset();
        h.frame();
        rec->frames.clear();
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            for (auto& e : c.steps[i].events) in().push(e);
            h.frame();
            const auto& s = last();
            if (c.steps[i].phase < 0) {
                EXPECT_EQ(s.count, 0) << "step " << i;
            } else {
                // Asserted before the phase is compared, since an empty snapshot also reads Began
                // and would pass a Began step wrongly.
                ASSERT_EQ(s.count, 1) << "step " << i;
                EXPECT_EQ(int(s.phase), c.steps[i].phase) << "step " << i;
            }
        }
    }
}

TEST_F(TouchFixture, DragReportsPositionAndDeltaInBottomLeftPixels) {
    h.pointerDown(100, 700);  // top-left pixels: 20 above the bottom edge
    h.frame();
    EXPECT_EQ(last().position, (Vec2{100, 20}));
    EXPECT_TRUE(last().pointerDown);
    h.pointerMove(130, 690);
    h.pointerMove(160, 680);  // two moves in a frame add up
    h.frame();
    EXPECT_EQ(last().phase, P::Moved);
    EXPECT_EQ(last().position, (Vec2{160, 40}));
    // From (100, 20) to (160, 40), measured from the bottom left: y grows by 20 although the
    // mouse's top-left y fell from 700 to 680.
    EXPECT_EQ(last().delta, (Vec2{60, 20}));
    EXPECT_FALSE(last().pointerDown);  // only in the frame it went down
    // With no new event the delta returns to zero, so it covers one frame and not the whole drag.
    h.frame();
    EXPECT_EQ(last().delta, (Vec2{}));
    h.pointerUp(160, 680);
    h.frame();
    EXPECT_TRUE(last().pointerUp);
}

TEST_F(TouchFixture, SingleTouchModeIgnoresFurtherFingersForTheirWholeLife) {
    in().multiTouchEnabled = false;
    in().push(finger(K::FingerDown, 1, {10, 10}));
    h.frame();
    // Finger 2 lands while finger 1 is held. Its press must not raise the count, and its move must
    // not turn finger 1 from Stationary to Moved.
    in().push(finger(K::FingerDown, 2, {500, 500}));
    in().push(finger(K::FingerMove, 2, {510, 500}));
    h.frame();
    EXPECT_EQ(last().count, 1);
    EXPECT_EQ(last().finger, 1);
    EXPECT_EQ(last().phase, P::Stationary);
    in().push(finger(K::FingerUp, 1, {10, 10}));
    h.frame();
    EXPECT_EQ(last().phase, P::Ended);
    // The second finger is still down, but it never becomes the first touch.
    in().push(finger(K::FingerMove, 2, {520, 500}));
    h.frame();
    // A second frame, so that a touch starting one frame late would show up as well.
    h.frame();
    EXPECT_EQ(last().count, 0);
    // The lift of the ignored finger uses up no frame: finger 3, queued behind it, begins in this
    // same frame.
    in().push(finger(K::FingerUp, 2, {520, 500}));
    in().push(finger(K::FingerDown, 3, {40, 40}));
    h.frame();
    EXPECT_EQ(last().finger, 3);
    EXPECT_EQ(last().phase, P::Began);
}

TEST_F(TouchFixture, SingleTouchModeBeginsALandingFingerAfterTheFirstEnds) {
    in().multiTouchEnabled = false;
    in().push(finger(K::FingerDown, 1, {10, 10}));
    h.frame();
    in().push(finger(K::FingerUp, 1, {10, 10}));
    // Queue order decides here: finger 1's lift comes first, so finger 2 is accepted, unlike a
    // finger landing while the first is held. Its Began still waits for the frame after Ended.
    in().push(finger(K::FingerDown, 2, {60, 60}));
    h.frame();
    EXPECT_EQ(last().finger, 1);
    EXPECT_EQ(last().phase, P::Ended);
    h.frame();
    EXPECT_EQ(last().finger, 2);
    EXPECT_EQ(last().phase, P::Began);
    EXPECT_TRUE(last().pointerDown);
}

TEST_F(TouchFixture, MultiTouchReportsEveryFinger) {
    in().push(finger(K::FingerDown, 1, {10, 10}));
    in().push(finger(K::FingerDown, 2, {60, 60}));
    // The checks below ask Input directly, because the recorder keeps only touch 0.
    h.frame();
    ASSERT_EQ(in().touchCount(), 2);
    EXPECT_EQ(in().touch(1).fingerId, 2);
    EXPECT_EQ(in().touch(1).phase, P::Began);
}

// SDL's own events, as the desktop and the phones deliver them.
TEST_F(TouchFixture, SdlFingerMouseAndKeyEventsReachInput) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 4;
    e.tfinger.x = 0.25f;  // SDL: 0..1 of the window, from the top left
    e.tfinger.y = 0.75f;
    SdlEvents::translate(h.world(), e);
    h.frame();
    EXPECT_EQ(last().finger, 4);
    // In a 1280 x 720 window, x is 0.25 * 1280 = 320 and y is (1 - 0.75) * 720 = 180, flipped to
    // count from the bottom.
    EXPECT_EQ(last().position, (Vec2{320, 180}));

    // A mouse event that SDL made up from a touch must not become a second press.
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.which = SDL_TOUCH_MOUSEID;
    SdlEvents::translate(h.world(), m);
    h.frame();
    // Finger 4 is still down at this point, so the check reads the mouse button rather than the
    // touch count.
    EXPECT_FALSE(in().mouseButton(0));

    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    k.key.keysym.sym = SDLK_AC_BACK;
    SdlEvents::translate(h.world(), k);
    // The struct is reused, so both scancode and sym are replaced to leave nothing of the back
    // key. Both presses are translated before the single frame below and must both read as down in
    // it.
    k.type = SDL_KEYDOWN;
    k.key.keysym.scancode = SDL_SCANCODE_LEFT;
    k.key.keysym.sym = SDLK_LEFT;
    SdlEvents::translate(h.world(), k);
    h.frame();
    EXPECT_TRUE(in().keyDown("Escape"));  // the phone's back button
    EXPECT_TRUE(in().keyDown("Left"));
}

}  // namespace
}  // namespace gr::test
