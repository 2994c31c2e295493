// Taps and drags through the real input path reaching widgets.
#include <gtest/gtest.h>

#include "platform/Registry.hpp"
#include "platform/UiTestSupport.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/UiSystem.hpp"

namespace gr::test {
namespace {

// Drives buttons, click bindings and a scroll list by feeding pointer events to a Harness and
// stepping frames, then reads the outcome from widget state. UiButtons and UiScroll load a scene
// in SetUp, find their widgets by path and aim with tapPoint. Two records tell what was reached:
// codeClicks counts a listener added in code on Play, while UiProbe::calls lists the methods run
// through bindings. The tests step the harness between sending input and checking its effect.
// UiBindingErrors leaves the pointer out and calls click() directly.
class UiButtons : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests use probe and play
    // without null checks. The listener sits on Play alone, so taps on other buttons have to be
    // judged by the probe.
    void SetUp() override {
        ASSERT_TRUE(h.load("ui/Buttons"));
        h.frame();
        probe = h.get<UiProbe>("Probe");
        play = h.get<Button>("Canvas/Play");
        ASSERT_TRUE(probe && play);
        play->addListener([this] { ++codeClicks; });
    }
    void tapAt(const std::string& path) {
        Vec2 p = tapPoint(h, *h.get<RectTransform>(path));
        h.tap(p.x, p.y);
        h.frames(2);
    }
    Harness h;
    UiProbe* probe = nullptr;
    Button* play = nullptr;
    int codeClicks = 0;
};

TEST_F(UiButtons, TapReachesCodeListenersAndDataBindings) {
    GameObject* banner = h.find("Canvas/Banner");
    tapAt("Canvas/Play");
    EXPECT_EQ(codeClicks, 1);
    // Comparing the whole list also rejects a binding that runs twice or an extra bound call.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"HitWith:7"}));
    EXPECT_FALSE(banner->activeSelf());  // the SetActive(false) binding
    EXPECT_TRUE(h.errors().empty());
}

TEST_F(UiButtons, TapOnTheLabelClicksTheButtonBelowIt) {
    Vec2 p = tapPoint(h, *h.get<RectTransform>("Canvas/Play/Label"), {30, 0});
    h.tap(p.x, p.y);
    h.frames(2);
    EXPECT_EQ(codeClicks, 1);
}

TEST_F(UiButtons, DisabledOrNotInteractableButtonsIgnoreTaps) {
    tapAt("Canvas/Off");   // component disabled in the data
    tapAt("Canvas/Grey");  // interactable false
    EXPECT_TRUE(probe->calls.empty());
    play->setEnabled(false);
    tapAt("Canvas/Play");
    // Enabled again first, so that interactable alone is what blocks the second tap.
    play->setEnabled(true);
    play->interactable = false;
    tapAt("Canvas/Play");
    EXPECT_EQ(codeClicks, 0);
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(UiButtons, ReleasingOutsideTheButtonIsNoClick) {
    Vec2 p = tapPoint(h, *h.get<RectTransform>("Canvas/Play"));
    h.pointerDown(p.x, p.y);
    h.frame();
    // Proves that the press arrived. Without it, zero clicks at the end could also mean that the
    // pointer missed the button.
    EXPECT_TRUE(play->isPressed());
    h.pointerMove(p.x + 300, p.y);
    h.frame();
    h.pointerUp(p.x + 300, p.y);
    h.frame();
    EXPECT_FALSE(play->isPressed());
    EXPECT_EQ(codeClicks, 0);
}

TEST_F(UiButtons, PressTintsTheImageAndTellsThePressListeners) {
    std::vector<bool> presses;
    play->addPressListener([&](bool down) { presses.push_back(down); });
    Graphic* img = play->targetGraphic.get();
    ASSERT_NE(img, nullptr);
    Vec2 p = tapPoint(h, *h.get<RectTransform>("Canvas/Play"));
    h.pointerDown(p.x, p.y);
    h.frames(10);  // the tint fades in 0.1 s
    EXPECT_EQ(img->tint, play->pressedColor);
    h.pointerUp(p.x, p.y);
    h.frames(10);
    // One entry for the press and one for the release: the ten frames of holding in between must
    // add none.
    EXPECT_EQ(presses, (std::vector<bool>{true, false}));
    EXPECT_EQ(img->tint, play->selectedColor);  // stays selected after the click
    // Grey gets no input in this test, so its tint comes from being not interactable.
    EXPECT_EQ(h.get<Button>("Canvas/Grey")->targetGraphic->tint, h.get<Button>("Canvas/Grey")->disabledColor);
}

TEST_F(UiButtons, SelectionAndPointerOverInterface) {
    EventSystem& es = EventSystem::of(h.world());
    play->onClick.methods.clear();  // keep the banner shown
    Vec2 p = tapPoint(h, *h.get<RectTransform>("Canvas/Play"));
    h.pointerDown(p.x, p.y);
    h.frame();
    EXPECT_TRUE(es.isPointerOverUI());
    EXPECT_EQ(es.currentSelected(), h.find("Canvas/Play"));
    h.pointerUp(p.x, p.y);
    h.frames(2);
    // Letting go does not clear the selection; the later press on a spot without UI does.
    EXPECT_EQ(es.currentSelected(), h.find("Canvas/Play"));
    // The banner takes no hits: pressing there is pressing the world.
    Vec2 b = tapPoint(h, *h.get<RectTransform>("Canvas/Banner"));
    h.pointerDown(b.x, b.y);
    h.frame();
    EXPECT_FALSE(es.isPointerOverUI());
    EXPECT_EQ(es.currentSelected(), nullptr);
    h.pointerUp(b.x, b.y);
    h.frame();
}

// A component reading the selection in its own update sees this frame's press.
class SelectionReader : public Component {
    GR_COMPONENT(SelectionReader)
public:
    // Gains one entry for each update that sees the pointer go down: true if something was
    // selected at that moment.
    std::vector<bool> seenOnDown;
    void update() override {
        if (world().input.pointerDown()) seenOnDown.push_back(EventSystem::of(world()).currentSelected() != nullptr);
    }
};

GR_REGISTER_COMPONENT(SelectionReader);

TEST_F(UiButtons, SelectionIsCurrentInTheFrameOfThePress) {
    auto* reader = h.find("Probe")->addComponent<SelectionReader>();
    Vec2 p = tapPoint(h, *h.get<RectTransform>("Canvas/Play"));
    h.tap(p.x, p.y);
    h.frames(2);
    h.tap(5, 5);  // the backdrop is no selectable
    h.frames(2);
    // Were the selection a frame late, this would read false, true: nothing selected yet at the
    // first press, and Play still selected at the second.
    EXPECT_EQ(reader->seenOnDown, (std::vector<bool>{true, false}));
}

// One binding to put on Play and its expected outcome. expectError is text looked for in the log;
// expectCall is the probe's entry, written as name:argument.
struct BindingCase {
    const char* method;
    nlohmann::json argument;
    const char* expectError;  // nullptr: no error
    const char* expectCall;   // nullptr: none
};

class UiBindingErrors : public ::testing::TestWithParam<BindingCase> {};

TEST_P(UiBindingErrors, BadBindingsAreLoggedAndTheOthersStillRun) {
    BindingCase c = GetParam();
    Harness h;
    ASSERT_TRUE(h.load("ui/Buttons"));
    h.frame();
    auto* play = h.get<Button>("Canvas/Play");
    // The three lists go together by index: entry i of methods, targets and arguments makes one
    // binding. The tested one comes first, so the plain Hit after it shows that a failure does not
    // stop the rest.
    play->onClick.methods = {c.method, "Hit"};
    play->onClick.targets = {h.find("Probe"), h.find("Probe")};
    play->onClick.arguments = nlohmann::json::array({c.argument, nullptr});
    play->click();
    auto calls = h.get<UiProbe>("Probe")->calls;
    std::vector<std::string> want;
    // For HitWith with 3 the probe must hold HitWith:3, then Hit. For Nope it holds just Hit,
    // since a rejected binding makes no call.
    if (c.expectCall) want.push_back(c.expectCall);
    want.push_back("Hit");
    EXPECT_EQ(calls, want);
    if (c.expectError) {
        EXPECT_TRUE(h.logged(c.expectError)) << c.method;
        // The log must also name the button's path, so that a bad binding can be traced to its
        // object.
        EXPECT_TRUE(h.logged("Canvas/Play"));
    } else {
        EXPECT_TRUE(h.errors().empty());
    }
}

// Covers a bare method name, one with its type in front, an unknown name and two arguments of the
// wrong kind. 2.5 is refused, not rounded to 2 or 3.
INSTANTIATE_TEST_SUITE_P(
    UiBindingCases, UiBindingErrors,
    ::testing::Values(BindingCase{"HitWith", 3, nullptr, "HitWith:3"},
                      BindingCase{"UiProbe.HitWith", 4, nullptr, "HitWith:4"},
                      BindingCase{"Nope", nullptr, "no bindable method \"Nope\"", nullptr},
                      BindingCase{"HitWith", "three", "expected a whole number", nullptr},
                      BindingCase{"HitWith", 2.5, "expected a whole number", nullptr}));

class UiScroll : public ::testing::Test {
protected:
    // start is taken while the list is unscrolled and stays a fixed screen point. After scrolling,
    // another row may lie under it.
    void SetUp() override {
        ASSERT_TRUE(h.load("ui/Scroll"));
        h.frame();
        content = h.get<RectTransform>("Canvas/List/Viewport/Content");
        ASSERT_NE(content, nullptr);
        start = tapPoint(h, *h.get<RectTransform>("Canvas/List/Viewport/Content/Row0"));
    }
    // Drags up by dy pixels (top-left coordinates) in steps, then releases.
    void dragUp(float dy, int steps, bool release = true) {
        h.pointerDown(start.x, start.y);
        h.frame();
        // i runs from 1 to steps, so the last move lands on the full distance: dy 200 in 10 steps
        // moves 20 pixels a frame. A negative dy drags down.
        for (int i = 1; i <= steps; ++i) {
            h.pointerMove(start.x, start.y - dy * float(i) / float(steps));
            h.frame();
        }
        // With release false the pointer stays down, and the caller has to send pointerUp itself.
        if (release) {
            h.pointerUp(start.x, start.y - dy);
            h.frame();
        }
    }
    Harness h;
    RectTransform* content = nullptr;
    Vec2 start;
};

TEST_F(UiScroll, DraggingMovesTheContentAndTakesThePressFromTheButton) {
    dragUp(200, 10, false);
    EXPECT_NEAR(content->anchoredPosition().y, 200, 0.5f);
    h.frames(30);  // held still: no glide after the release
    h.pointerUp(start.x, start.y - 200);
    h.frames(30);
    EXPECT_NEAR(content->anchoredPosition().y, 200, 0.5f);
    EXPECT_TRUE(h.get<UiProbe>("Probe")->calls.empty());  // the drag began on Row0's button
}

TEST_F(UiScroll, ContentStopsAtBothEnds) {
    // 3000 pixels is far more than the range of 1000 - 300 = 700, so the content has to be held at
    // its end.
    dragUp(3000, 30);
    h.frames(60);
    // 10 rows of 90 + 9 gaps of 10 + padding 5 lie in a content of 1000; the view is 300 high.
    EXPECT_NEAR(content->anchoredPosition().y, 700, 0.5f);
    // Starts from 700 and drags down by 5000, which would pass 0 by far if nothing held the
    // content there.
    dragUp(-5000, 30);
    h.frames(60);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
}

TEST_F(UiScroll, AFlickGlidesOnAndSlowsDown) {
    // Moves 30 pixels a frame and lets go without a pause, which leaves speed for the glide,
    // unlike the drag held still in the first test. dragUp runs one frame after the release, so
    // atRelease already includes that frame.
    dragUp(120, 4);
    float atRelease = content->anchoredPosition().y;
    auto* scroll = h.get<ScrollRect>("Canvas/List");
    float v0 = scroll->velocity().y;
    EXPECT_GT(v0, 0);
    h.frames(20);
    EXPECT_GT(content->anchoredPosition().y, atRelease + 10);
    EXPECT_LT(scroll->velocity().y, v0);
    h.world().time.timeScale = 0;  // the list scrolls while the game is paused too
    float before = content->anchoredPosition().y;
    h.frames(2);
    EXPECT_GE(content->anchoredPosition().y, before);
}

// Three rows with their gaps take 3 x (90 + 10) = 300, the whole height of the view, so an
// unscrolled Row3 starts no higher than the lower edge.
TEST_F(UiScroll, ClippedRowsTakeNoTaps) {
    // Row3 lies below the viewport: a tap where it is goes to the list's background.
    auto* row3 = h.get<RectTransform>("Canvas/List/Viewport/Content/Row3");
    // Row3 gets a button of its own here, so a tap that passes the clipping fails the test from
    // inside the listener. The probe check below covers the buttons bound in the data.
    h.find("Canvas/List/Viewport/Content/Row3")->addComponent<Button>()->addListener([] { FAIL() << "hidden row clicked"; });
    Vec2 p = tapPoint(h, *row3);
    h.tap(p.x, p.y);
    h.frames(2);
    EXPECT_TRUE(h.get<UiProbe>("Probe")->calls.empty());
}

}  // namespace
}  // namespace gr::test
