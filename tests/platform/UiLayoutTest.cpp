// Rectangles anchored in their parents, canvas scaling, grids.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/UiTestSupport.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/GridLayoutGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UiSystem.hpp"

namespace gr::test {
namespace {

// Checks where UI rectangles end up: anchored on screens of several shapes, moved and scaled,
// placed in a grid, and after frames in which layout may be skipped. Apart from one test on scene
// data, the tests load a blank canvas, build widgets in code, run a frame or layout(), and then
// compare rectangles or counts. Canvas units times scaleFactor() give screen pixels, and y grows
// upward in both. The generation and walk counters show whether work was done, so the tests that
// use them first let the scene settle and take a baseline.
struct ScreenCase {
    int w, h;
    float match;
    float expectScale;
};

class UiAnchors : public ::testing::TestWithParam<ScreenCase> {};

// A panel pinned 20 units from the right edge and a bar stretched across the
// top stay where they belong whatever the screen's shape.
TEST_P(UiAnchors, RightAnchoredPanelAndTopBarFollowTheScreen) {
    ScreenCase c = GetParam();
    HarnessOptions o;
    o.width = c.w;
    o.height = c.h;
    Harness h(o);
    ASSERT_TRUE(h.load("ui/Blank"));
    World& w = h.world();
    GameObject* canvas = h.find("Canvas");
    canvas->getComponent<Canvas>()->matchWidthOrHeight = c.match;
    auto* panel = widget(w, canvas, "Panel", {1, 0.5f}, {-20, 0}, {200, 100}, {1, 0.5f})->getComponent<RectTransform>();
    auto* bar = w.createObject("Bar", canvas)->addComponent<RectTransform>();
    // The anchors span the whole top edge, so the offsets are measured from its two ends: the left
    // side 10 in, the bottom 60 below the top, the right side 10 in and the top flush.
    bar->setAnchors({0, 1}, {1, 1});
    bar->setOffsetMin({10, -60});
    bar->setOffsetMax({-10, 0});
    h.frame();
    UiSystem::of(w).layout();

    float f = canvas->getComponent<Canvas>()->scaleFactor();
    EXPECT_NEAR(f, c.expectScale, 1e-3f);
    UiRect p = panel->screenRect();
    // At 1920 x 1080 the factor is 1.5, so the panel's right edge lies at 1920 - 30 = 1890 and its
    // width is 300 pixels.
    EXPECT_NEAR(p.x + p.width, float(c.w) - 20 * f, 0.01f);
    EXPECT_NEAR(p.width, 200 * f, 0.01f);
    EXPECT_NEAR(p.y + p.height * 0.5f, float(c.h) * 0.5f, 0.01f);
    UiRect b = bar->screenRect();
    EXPECT_NEAR(b.x, 10 * f, 0.01f);
    EXPECT_NEAR(b.x + b.width, float(c.w) - 10 * f, 0.01f);
    // The top edge is y + height because y counts from the bottom of the screen.
    EXPECT_NEAR(b.y + b.height, float(c.h), 0.01f);
    EXPECT_NEAR(b.height, 60 * f, 0.01f);
}

// The match value blends the width and height ratios to 1280 x 720 as powers, not as a plain
// average. 1440 x 720 has ratios 1.125 and 1, so 0.5 gives sqrt(1.125), about 1.0607. The average,
// 1.0625, would miss by more than the tolerance of 0.001.
INSTANTIATE_TEST_SUITE_P(UiScreens, UiAnchors,
                         ::testing::Values(ScreenCase{1280, 720, 0.5f, 1.0f},            // 16:9 reference
                                           ScreenCase{1920, 1080, 0.5f, 1.5f},           // 16:9 larger
                                           ScreenCase{1440, 720, 0.5f, std::sqrt(1.125f)},  // 2:1
                                           ScreenCase{1440, 720, 1.0f, 1.0f},            // 2:1, height kept
                                           ScreenCase{2160, 1080, 0.0f, 2160.0f / 1280.0f}));  // 2:1, width kept

TEST(UiLayout, OffsetsFromDataBecomeSizeAndPosition) {
    Harness h;
    ASSERT_TRUE(h.load("ui/Buttons"));
    h.frame();
    auto* rt = h.get<RectTransform>("Canvas/Backdrop");
    ASSERT_NE(rt, nullptr);
    // sizeDelta is what a rectangle adds to the span of its anchors. Zero here, with a rectangle
    // of 320 x 720 below, means that the anchors alone give the size.
    EXPECT_EQ(rt->sizeDelta, (Vec2{0, 0}));
    UiRect r = rt->canvasRect();
    EXPECT_NEAR(r.x, 0, 1e-3f);
    EXPECT_NEAR(r.width, 320, 1e-3f);
    EXPECT_NEAR(r.height, 720, 1e-3f);
}

TEST(UiLayout, TransformMovesAndScalesAboutThePivot) {
    Harness h;
    ASSERT_TRUE(h.load("ui/Blank"));
    World& w = h.world();
    // Anchor and pivot are both the lower left corner, so the position given is directly the
    // rectangle's minimum.
    auto* rt = widget(w, h.find("Canvas"), "W", {0, 0}, {100, 50}, {40, 20}, {0, 0})->getComponent<RectTransform>();
    UiSystem::of(w).layout();
    EXPECT_EQ(rt->canvasRect(), (UiRect{100, 50, 40, 20}));
    rt->transform().setLocalScale({2, 3, 1});
    UiSystem::of(w).layout();
    EXPECT_EQ(rt->canvasRect(), (UiRect{100, 50, 80, 60}));  // the pivot corner stays
    // The local position replaces the anchored one instead of adding to it: the corner goes to 10,
    // 10 and not to 110, 60.
    rt->transform().setLocalPosition({10, 10, 0});
    UiSystem::of(w).layout();
    EXPECT_EQ(rt->canvasRect().min(), (Vec2{10, 10}));
}

TEST(UiLayout, RecomputedOnlyWhenAnInputChanged) {
    Harness h;
    ASSERT_TRUE(h.load("ui/Blank"));
    World& w = h.world();
    auto* parent = widget(w, h.find("Canvas"), "P", {0.5f, 0.5f}, {0, 0}, {200, 100})->getComponent<RectTransform>();
    auto* child = w.createObject("C", parent->gameObject())->addComponent<RectTransform>();
    // The child has no fixed size of its own, so a change to the parent has to reach it.
    child->stretchToParent();
    h.frames(2);
    unsigned g0 = child->generation();
    h.frames(3);
    EXPECT_EQ(child->generation(), g0);  // nothing changed, nothing recomputed
    parent->sizeDelta = {300, 100};       // a plain field write is seen too
    h.frame();
    UiSystem::of(w).layout();
    // The child itself was not written to; its new generation comes from the parent's change
    // alone.
    EXPECT_NE(child->generation(), g0);
    EXPECT_NEAR(child->canvasRect().width, 300, 1e-3f);
}

// The layout pass skips frames where nothing it reads changed, and every kind of
// change is still laid out within the frame it happens in.
struct SkipCase {
    // Serves as the failure message and, with its spaces replaced, as the test's name, so it must
    // be unique in the table.
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture and must find their
    // objects through the harness.
    void (*change)(Harness& h);
    bool (*seen)(Harness& h);
};

RectTransform* rectOf(Harness& h, const char* path) { return h.get<RectTransform>(path); }

// The numbers follow from the test's scene. At 1440 x 720 with match 0 the scale is 1.125 and the
// canvas 1280 x 640, so P, 200 wide and centred, starts at 640 - 100 = 540. Moving C by 30 gives
// 570, and moving P by -100 gives 440. Match 1 makes the canvas 1440 wide and P starts at 720 -
// 100 = 620. Two images are drawn at first, so removing one leaves 1 and adding one gives 3.
const SkipCase kSkipCases[] = {
    {"transform moved", [](Harness& h) { rectOf(h, "Canvas/P/C")->transform().setLocalPosition({30, 0, 0}); },
     [](Harness& h) { return std::fabs(rectOf(h, "Canvas/P/C")->canvasRect().x - 570) < 1e-3f; }},
    {"field written", [](Harness& h) { rectOf(h, "Canvas/P")->sizeDelta = {300, 100}; },
     [](Harness& h) { return std::fabs(rectOf(h, "Canvas/P/C")->canvasRect().width - 300) < 1e-3f; }},
    {"setter", [](Harness& h) { rectOf(h, "Canvas/P")->setAnchoredPosition({-100, 0}); },
     [](Harness& h) { return std::fabs(rectOf(h, "Canvas/P/C")->canvasRect().x - 440) < 1e-3f; }},
    {"deactivated", [](Harness& h) { h.find("Canvas/P/C")->setActive(false); },
     [](Harness& h) { return UiSystem::of(h.world()).drawItemCount() == 1; }},
    {"graphic disabled", [](Harness& h) { h.get<Image>("Canvas/P/C")->setEnabled(false); },
     [](Harness& h) { return UiSystem::of(h.world()).drawItemCount() == 1; }},
    {"object added", [](Harness& h) { widget(h.world(), h.find("Canvas/P"), "D", {0, 0}, {0, 0}, {5, 5})->addComponent<Image>(); },
     [](Harness& h) { return UiSystem::of(h.world()).drawItemCount() == 3; }},
    // Destruction happens at the end of the frame: the next one lays out without it.
    {"object destroyed", [](Harness& h) { h.world().destroy(h.find("Canvas/P/C")), h.frame(); },
     [](Harness& h) { return UiSystem::of(h.world()).drawItemCount() == 1; }},
    {"group hides", [](Harness& h) { h.get<CanvasGroup>("Canvas/P")->blocksRaycasts = false; },
     [](Harness& h) { return UiSystem::of(h.world()).raycastAll({720, 360}).empty(); }},
    {"canvas resized", [](Harness& h) { h.get<Canvas>("Canvas")->matchWidthOrHeight = 1; },
     [](Harness& h) { return std::fabs(rectOf(h, "Canvas/P")->canvasRect().x - 620) < 1e-3f; }},
};

class UiLayoutSkips : public ::testing::TestWithParam<SkipCase> {};

TEST_P(UiLayoutSkips, StillFramesAreNotWalkedAndAChangeIsLaidOutAtOnce) {
    HarnessOptions o;
    o.width = 1440;  // 2:1, so the canvas's match changes its size
    o.height = 720;
    Harness h(o);
    ASSERT_TRUE(h.load("ui/Blank"));
    World& w = h.world();
    h.find("Canvas")->getComponent<Canvas>()->matchWidthOrHeight = 0;
    GameObject* p = widget(w, h.find("Canvas"), "P", {0.5f, 0.5f}, {0, 0}, {200, 100});
    p->addComponent<Image>();
    // The group sits on P but covers C as well, which is why turning off its raycasts must leave
    // the screen's centre without any hit.
    p->addComponent<CanvasGroup>();
    GameObject* c = widget(w, p, "C", {0.5f, 0.5f}, {0, 0}, {200, 100});
    c->addComponent<Image>()->raycastTarget = true;
    // Replaces the fixed size passed to widget, so that C follows P. The rows that change P and
    // then measure C depend on this.
    c->getComponent<RectTransform>()->stretchToParent();
    h.frames(2);
    UiSystem& ui = UiSystem::of(w);
    // The rows that expect 1 or 3 draw items count from this baseline.
    ASSERT_EQ(ui.drawItemCount(), 2u);
    std::size_t walks = ui.walkCount();
    h.frames(3);
    EXPECT_EQ(ui.walkCount(), walks) << "still frames walked";
    // The change comes after the still frames and gets a single frame before it is checked, so
    // layout put off to a later frame would fail.
    GetParam().change(h);
    h.frame();
    EXPECT_TRUE(GetParam().seen(h)) << GetParam().what << " not laid out in its frame";
    EXPECT_GT(ui.walkCount(), walks);
}

INSTANTIATE_TEST_SUITE_P(UiChanges, UiLayoutSkips, ::testing::ValuesIn(kSkipCases),
                         [](const auto& info) {
                             std::string n = info.param.what;
                             // GoogleTest rejects spaces in parameter names, so "object added"
                             // becomes "object_added".
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST(UiLayout, GridFillsRowsWithCellsAndSpacing) {
    Harness h;
    ASSERT_TRUE(h.load("ui/Blank"));
    World& w = h.world();
    // Anchor and pivot are the top left corner, so the grid's top is the canvas's top at 720 and
    // its rows run down from there.
    GameObject* grid = widget(w, h.find("Canvas"), "Grid", {0, 1}, {0, 0}, {330, 400}, {0, 1});
    auto* g = grid->addComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(w.createObject(std::string("c").append(std::to_string(i)), grid)->addComponent<RectTransform>());
    cells[6]->gameObject()->setActive(false);  // inactive children take no cell
    UiSystem::of(w).layout();
    UiSystem::of(w).layout();
    // Three columns fit 330 (3 x 100 + 2 x 10); cell 4 is the middle of the second row.
    UiRect r4 = cells[4]->canvasRect();
    // Cell 4 is in column 1 and row 1, counted from 0: x is 100 + 10 = 110, and its top lies 50 +
    // 5 = 55 below the grid's top.
    EXPECT_NEAR(r4.x, 110, 1e-3f);
    EXPECT_NEAR(r4.y + r4.height, 720 - 55, 1e-3f);
    EXPECT_EQ(r4.size(), (Vec2{100, 50}));
    // Six cells in three columns make two rows: 2 x 50 + 5 = 105.
    EXPECT_NEAR(g->preferredHeight(6, 330), 105, 1e-3f);
}

}  // namespace
}  // namespace gr::test
