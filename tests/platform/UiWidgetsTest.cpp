// Sliders, dropdowns, image fill, popups, the stick and world-space buttons.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/UiTestSupport.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Dropdown.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Joystick.hpp"
#include "platform/ui/Popup.hpp"
#include "platform/ui/PopupOpener.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/SpriteButton.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiPainter.hpp"
#include "platform/ui/UiSystem.hpp"

namespace gr::test {
namespace {

// Follows a value both ways: from a tap through the slider to its listener, fill and handle, and
// from code to the fill without a call to the listener.
TEST(UiSlider, TapSetsTheValueAndTheFillFollows) {
    Harness h;
    ASSERT_TRUE(h.load("ui/Slider"));
    h.frame();
    auto* s = h.get<Slider>("Canvas/Volume");
    std::vector<float> seen;
    s->onValueChanged.addListener([&](float v) { seen.push_back(v); });
    auto* track = h.get<RectTransform>("Canvas/Volume");
    Vec2 p = tapPoint(h, *track, {100, 0});  // 3/4 along a 400-wide track
    h.tap(p.x, p.y);
    h.frames(2);
    EXPECT_NEAR(s->value, 0.75f, 1e-3f);
    // The press and the release together announce the change once.
    ASSERT_EQ(seen.size(), 1u);
    // The fill's right anchor and the handle's left anchor both carry the value as a fraction of
    // their parent areas.
    EXPECT_NEAR(h.get<RectTransform>("Canvas/Volume/Fill Area/Fill")->anchorMax.x, 0.75f, 1e-3f);
    EXPECT_NEAR(h.get<RectTransform>("Canvas/Volume/Handle Area/Handle")->anchorMin.x, 0.75f, 1e-3f);
    s->value = 0.2f;  // from code: shown, not announced
    h.frame();
    EXPECT_NEAR(h.get<RectTransform>("Canvas/Volume/Fill Area/Fill")->anchorMax.x, 0.2f, 1e-3f);
    EXPECT_EQ(seen.size(), 1u);
    s->wholeNumbers = true;
    // The wider range has to be in place before setValue, so that 7.6 lies inside it; whole
    // numbers then round it to 8.
    s->maxValue = 10;
    s->setValue(7.6f);
    EXPECT_EQ(s->value, 8);
}

class UiDropdown : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use dd without
    // checking it.
    void SetUp() override {
        ASSERT_TRUE(h.load("ui/Dropdown"));
        h.frame();
        dd = h.get<Dropdown>("Canvas/Age");
        ASSERT_NE(dd, nullptr);
        dd->onValueChanged.addListener([this](int v) { seen.push_back(v); });
    }
    // Taps the middle of the object, which needs a RectTransform, then steps two frames so that
    // the tap takes effect. A null object fails the test, but the assertion only leaves this
    // helper and the caller carries on.
    void tapObject(GameObject* g) {
        ASSERT_NE(g, nullptr);
        Vec2 p = tapPoint(h, *g->getComponent<RectTransform>());
        h.tap(p.x, p.y);
        h.frames(2);
    }
    // Gives null when the list is closed, its content is not found or there is no such child;
    // tapObject then reports the failure.
    GameObject* item(int i) {
        GameObject* list = dd->listObject();
        if (!list) return nullptr;
        Transform* t = list->transform().find("Viewport/Content");
        return t ? t->child(i) ? &t->child(i)->gameObject() : nullptr : nullptr;
    }
    Harness h;
    Dropdown* dd = nullptr;
    std::vector<int> seen;
};

TEST_F(UiDropdown, ChoosingAnOptionSetsTheValueAndNotifies) {
    // The value is already 0 here, yet the label shows the prompt and not the first option.
    EXPECT_EQ(h.get<Text>("Canvas/Age/Label")->text, "Age?");
    tapObject(h.find("Canvas/Age"));
    ASSERT_TRUE(dd->isExpanded());
    tapObject(item(2));
    EXPECT_EQ(dd->value, 2);
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_EQ(h.get<UiProbe>("Probe")->calls, (std::vector<std::string>{"HitWith:2"}));  // the event's value
    EXPECT_FALSE(dd->isExpanded());
    // The label is read a frame after the choice, once it has had time to follow the value.
    h.frame();
    EXPECT_EQ(h.get<Text>("Canvas/Age/Label")->text, "13 to 17");
}

TEST_F(UiDropdown, ClosingElsewhereOrChoosingTheSameChangesNothing) {
    tapObject(h.find("Canvas/Age"));
    ASSERT_TRUE(dd->isExpanded());
    h.tap(20, 700);  // outside the list
    h.frames(2);
    EXPECT_FALSE(dd->isExpanded());
    EXPECT_EQ(dd->value, 0);
    tapObject(h.find("Canvas/Age"));
    // Neither this choice nor setValue(0) changes the value from 0, so neither is announced. Only
    // the 99, cut to option 3, reaches the listener.
    tapObject(item(0));
    dd->setValue(0);
    dd->setValue(99);  // clamped to the last option
    EXPECT_EQ(dd->value, 3);
    EXPECT_EQ(seen, (std::vector<int>{3}));
}

// Draws one white image without a sprite over a 200 x 100 pixel area and
// tells which of a few sample points are lit.
struct FillCase {
    FillMethod method;
    // The side the fill starts from, read according to the method: 0 is left for horizontal and
    // bottom for vertical and radial, 1 is right or top, and 2 is the top for radial.
    int origin;
    float amount;
    std::vector<std::pair<SDL_Point, bool>> samples;  // top-left pixel coordinates
};

class UiImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(UiImageFill, ShowsThePartOfTheImageItsFillSays) {
    FillCase c = GetParam();
    HarnessOptions o;
    o.width = 200;
    o.height = 100;
    Harness h(o);
    ASSERT_TRUE(h.load("ui/Blank"));
    World& w = h.world();
    Canvas* canvas = h.get<Canvas>("Canvas");
    // Without scaling a canvas unit is a pixel, so the 200 x 100 widget covers the frame exactly.
    canvas->scaleWithScreenSize = false;
    // Anchor and pivot are both the bottom-left corner, so position 0, 0 lines the widget up with
    // the canvas.
    GameObject* g = widget(w, h.find("Canvas"), "Bar", {0, 0}, {0, 0}, {200, 100}, {0, 0});
    auto* img = g->addComponent<Image>();
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->setFillAmount(c.amount);
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
    // Starts from black, so a bright pixel can only come from the white image.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    UiSystem::of(w).render(r, 200, 100);
    for (auto& [pt, lit] : c.samples) {
        // The pitch is in bytes and the index in 4-byte pixels: 800 / 4 = 200 a row puts (95, 50)
        // at 10,095.
        Uint32 px = static_cast<Uint32*>(surf->pixels)[pt.y * surf->pitch / 4 + pt.x];
        // The low byte is blue, 255 for white and 0 for black.
        EXPECT_EQ((px & 0xff) > 128, lit) << "pixel " << pt.x << "," << pt.y;
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surf);
}

// Samples lie close to either side of the expected edge. Half of 200 ends at 100, so 95 is lit and
// 105 is not; a quarter from the right starts at 150, between 140 and 160. Three quarters
// clockwise from the bottom cover bottom left, top left and top right, leaving the bottom right
// dark.
INSTANTIATE_TEST_SUITE_P(
    UiFillMethods, UiImageFill,
    ::testing::Values(
        FillCase{FillMethod::Horizontal, 0, 0.5f, {{{10, 50}, true}, {{95, 50}, true}, {{105, 50}, false}, {{190, 50}, false}}},
        FillCase{FillMethod::Horizontal, 1, 0.25f, {{{140, 50}, false}, {{160, 50}, true}, {{195, 10}, true}}},
        FillCase{FillMethod::Vertical, 0, 0.5f, {{{100, 90}, true}, {{100, 55}, true}, {{100, 45}, false}}},
        FillCase{FillMethod::Vertical, 1, 0.3f, {{{100, 5}, true}, {{100, 25}, true}, {{100, 40}, false}}},
        FillCase{FillMethod::Horizontal, 0, 0.0f, {{{2, 50}, false}, {{100, 50}, false}}},
        // A quarter pie from the top, clockwise: the top-right quarter.
        FillCase{FillMethod::Radial360, 2, 0.25f,
                 {{{150, 20}, true}, {{50, 20}, false}, {{150, 80}, false}, {{50, 80}, false}}},
        FillCase{FillMethod::Radial360, 0, 0.75f,
                 {{{50, 80}, true}, {{50, 20}, true}, {{150, 20}, true}, {{150, 80}, false}}}));

TEST(UiImage, NativeSizeComesFromTheSprite) {
    Harness h;
    ASSERT_TRUE(h.load("ui/Blank"));
    GameObject* g = widget(h.world(), h.find("Canvas"), "Round", {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* img = g->addComponent<Image>();
    img->sprite = {"ui/button_blue_round"};  // 112 x 122 native pixels
    img->setNativeSize();
    EXPECT_EQ(g->getComponent<RectTransform>()->sizeDelta, (Vec2{112, 122}));
    img->preserveAspect = true;
    // The height allows a scale of 122 / 122 = 1 and the width 244 / 112, so the smaller, 1, wins.
    // The picture stays 112 wide and is centred at (244 - 112) / 2 = 66.
    UiRect pic = img->pictureRect({0, 0, 244, 122});
    EXPECT_NEAR(pic.width, 112, 1e-3f);
    EXPECT_NEAR(pic.x, 66, 1e-3f);
}

TEST(UiPopup, OpensUnderTheCanvasWhilePausedAndClosesItself) {
    Harness h;
    ASSERT_TRUE(h.load("ui/Popup"));
    h.frame();
    // Stops game time, so the opening and closing below must run without it.
    h.world().time.timeScale = 0;
    h.get<PopupOpener>("Opener")->OpenPopup();
    GameObject* popup = h.find("Canvas/TestPopup(Clone)");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->getComponent<Popup>()->isOpening());
    EXPECT_LT(popup->transform().localScale().x, 1.0f);
    h.seconds(0.5);
    EXPECT_EQ(popup->transform().localScale(), (Vec3{1, 1, 1}));  // the template's 0.3 does not matter
    // The reference turns empty once the popup is destroyed, where the plain pointer would dangle.
    Ref<GameObject> ref(popup);
    Vec2 p = tapPoint(h, *h.get<RectTransform>("Canvas/TestPopup(Clone)/Close"));
    h.tap(p.x, p.y);
    h.frames(2);
    // Two frames after the tap the popup is closing but still exists; it is gone only after the
    // half second below.
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ref->getComponent<Popup>()->isClosing());
    h.seconds(0.5);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(h.errors().empty());
}

TEST(UiPopup, OpenerWithoutCanvasOrTemplateSaysSo) {
    Harness h;
    ASSERT_TRUE(h.load("ui/Popup"));
    h.frame();
    // With the canvas switched off a popup is still returned and the problem is logged. Without a
    // template there is nothing to make, so open() returns null.
    h.find("Canvas")->setActive(false);
    EXPECT_NE(h.get<PopupOpener>("Opener")->open(), nullptr);
    EXPECT_TRUE(h.logged("no \"Canvas\""));
    h.get<PopupOpener>("Opener")->popupPrefab = nullptr;
    EXPECT_EQ(h.get<PopupOpener>("Opener")->open(), nullptr);
    EXPECT_TRUE(h.logged("no popup template"));
}

class UiJoystick : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.load("ui/Joystick"));
        h.frame();
        stick = h.get<Joystick>("Canvas/Stick");
        ASSERT_NE(stick, nullptr);
        centre = tapPoint(h, *h.get<RectTransform>("Canvas/Stick"));  // radius 100 pixels
    }
    float axisH() { return h.world().input.axis("Horizontal"); }
    float axisV() { return h.world().input.axis("Vertical"); }
    Harness h;
    Joystick* stick = nullptr;
    Vec2 centre;
};

TEST_F(UiJoystick, TouchAndDragSetTheAxesAndTheKnob) {
    // A full radius to the right, so the axis reads 1.
    h.pointerDown(centre.x + 100, centre.y);
    h.frame();
    EXPECT_NEAR(axisH(), 1, 1e-3f);
    EXPECT_NEAR(axisV(), 0, 1e-3f);
    EXPECT_NEAR(h.get<RectTransform>("Canvas/Stick/Knob")->anchoredPosition().x, 100, 1e-3f);
    // Pointer y grows downwards, so going up subtracts; 50 of 100 pixels gives 0.5.
    h.pointerMove(centre.x, centre.y - 50);  // up, half way
    h.frame();
    EXPECT_NEAR(axisH(), 0, 1e-3f);
    EXPECT_NEAR(axisV(), 0.5f, 1e-3f);
    h.pointerMove(centre.x - 400, centre.y);  // far outside: clamped to the rim
    h.frame();
    EXPECT_NEAR(axisH(), -1, 1e-3f);
    h.pointerUp(centre.x - 400, centre.y);
    h.frame();
    EXPECT_EQ(axisH(), 0);
    EXPECT_EQ(axisV(), 0);
    EXPECT_EQ(h.get<RectTransform>("Canvas/Stick/Knob")->anchoredPosition(), (Vec2{0, 0}));
}

TEST_F(UiJoystick, KeysDriveTheAxesWhenNotTouched) {
    h.world().input.keyPress("Left");
    h.world().input.keyPress("W");
    h.frame();
    // Two keys at right angles are scaled to length 1, so each axis gets 1 / √2 = 0.7071 instead
    // of 1.
    EXPECT_NEAR(axisH(), -0.7071f, 1e-3f);
    EXPECT_NEAR(axisV(), 0.7071f, 1e-3f);
    h.world().input.keyRelease("Left");
    h.world().input.keyRelease("W");
    h.frames(2);
    EXPECT_EQ(axisH(), 0);
    h.world().input.keyPress("Right");
    h.frame();
    EXPECT_NEAR(axisH(), 1, 1e-3f);
    // Right is still held down, so the zero comes from hiding the stick and not from a released
    // key.
    h.find("Canvas/Stick")->setActive(false);  // hidden: the axes rest
    h.frame();
    EXPECT_EQ(axisH(), 0);
}

// The camera shows 10 units high around the origin: 72 pixels a unit at 1280 x 720.
TEST(UiSpriteButton, APressOnItsColliderClicksIt) {
    Harness h;
    ASSERT_TRUE(h.load("ui/SpriteButtons"));
    h.frames(2);
    auto* probe = h.get<UiProbe>("Probe");
    // Lands at world point (2.5, 1.2), off the button's centre but within its 1 to 3 across and
    // 0.5 to 1.5 up.
    h.tap(640 + 2.5f * 72, 360 - 1.2f * 72);  // inside BtHome (2, 1), 2 x 1
    h.frames(2);
    h.tap(640 - 3 * 72, 360);  // BtMap
    h.frames(2);
    // The origin lies on neither collider, so this tap adds no call.
    h.tap(640, 360);  // between them
    h.frames(2);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"HitWith:1", "HitWith:2"}));
}

TEST(UiSpriteButton, ClicksOnlyForItsOwnCollider) {
    Harness h;
    ASSERT_TRUE(h.load("ui/Blank"));
    GameObject* a = h.world().createObject("A");
    GameObject* b = h.world().createObject("B");
    auto* sb = a->addComponent<SpriteButton>();
    int clicks = 0;
    sb->addListener([&] { ++clicks; });
    EXPECT_FALSE(sb->pressedOn(b));
    EXPECT_FALSE(sb->pressedOn(nullptr));
    EXPECT_TRUE(sb->pressedOn(a));
    sb->interactable = false;
    EXPECT_FALSE(sb->pressedOn(a));
    // Only the accepted press reached the listener; the three refused ones did not.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace gr::test
