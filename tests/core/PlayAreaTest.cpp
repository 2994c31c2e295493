// The frame of the play area holds the player's fish: whatever steers it and
// whatever the screen's shape, pushed against an edge for 5 s the fish stays
// wholly on screen, and it does get to that edge.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/BoundCamera.hpp"
#include "core/FishPlayerScript.hpp"
#include "core/MyConstan.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

enum class Steer { TouchDrag, Tilt, OnScreenStick, Gamepad, KeysUnderTilt, KeysUnderTouch };
enum class Edge { Left, Right, Top, Bottom };
struct Aspect {
    const char* name;
    int w, h;
};

struct Case {
    Steer steer;
    Edge edge;
    Aspect aspect;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << "steer " << int(c.steer) << ", edge " << int(c.edge) << ", " << c.aspect.name;
}

Vec2 towards(Edge e) {
    switch (e) {
    case Edge::Left: return {-1, 0};
    case Edge::Right: return {1, 0};
    case Edge::Top: return {0, 1};
    case Edge::Bottom: return {0, -1};
    }
    return {};
}

const char* keyFor(Edge e) {
    switch (e) {
    case Edge::Left: return "Left";
    case Edge::Right: return "Right";
    case Edge::Top: return "Up";
    case Edge::Bottom: return "Down";
    }
    return "";
}

int controlType(Steer s) {
    switch (s) {
    case Steer::TouchDrag:
    case Steer::KeysUnderTouch: return MyConstan::Value_TypeController_Touch;
    case Steer::Tilt:
    case Steer::KeysUnderTilt: return MyConstan::Value_TypeController_Sensor;
    case Steer::OnScreenStick:
    case Steer::Gamepad: return MyConstan::Value_TypeController_GamePad;
    }
    return 0;
}

class PlayArea : public ::testing::TestWithParam<Case> {
protected:
    std::unique_ptr<Harness> h;
    GameObject* fish = nullptr;

    void start(const Case& c) {
        HarnessOptions o;
        o.width = c.aspect.w;
        o.height = c.aspect.h;
        h = std::make_unique<Harness>(o);
        h->store().setInt(MyConstan::Key_TypeController, controlType(c.steer));
        ASSERT_TRUE(h->load("core/PlayArea"));
        h->frames(2);
        // A level opens on the fish chooser, which covers the screen and the stick:
        // the player closes it to play the fish they had.
        Vec2 close = centreOf(kChooser + std::string("/Panel/BtClose"));
        h->tap(close.x, close.y);
        h->frames(2);
        ASSERT_EQ(h->find(kChooser), nullptr) << "the fish chooser stays open";
        fish = h->world().findWithTag(MyConstan::TagPlayer);
        ASSERT_NE(fish, nullptr);
    }

    static constexpr const char* kChooser = "Canvas/PopupChooseFish";

    // The centre of a widget in top-left screen pixels.
    Vec2 centreOf(const std::string& path) {
        UiSystem::of(h->world()).layout();
        GameObject* o = h->find(path);
        if (!o) {
            ADD_FAILURE() << "no widget " << path;
            return {};
        }
        UiRect r = o->getComponent<RectTransform>()->screenRect();
        return {r.x + r.width / 2, float(h->world().input.screenSize().y) - (r.y + r.height / 2)};
    }

    // The camera's view in world units.
    void view(Vec2& lo, Vec2& hi) const {
        Camera* cam = Camera::main();
        Vec2 c = cam->gameObject()->transform().position().xy();
        float hh = cam->orthographicSize, hw = hh * cam->aspect();
        lo = {c.x - hw, c.y - hh};
        hi = {c.x + hw, c.y + hh};
    }
    Bounds drawn() const { return fish->getComponent<SpriteRenderer>()->bounds(); }

    // The on-screen stick's centre and radius in top-left screen pixels.
    void stick(Vec2& centre, float& radius) {
        centre = centreOf("Canvas/Joystick");
        UiRect r = h->find("Canvas/Joystick")->getComponent<RectTransform>()->screenRect();
        radius = std::min(r.width, r.height) / 2;
    }

    // Starts holding the input toward the edge; returns what to do each frame.
    std::function<void(int)> push(const Case& c) {
        Vec2 d = towards(c.edge);
        Input& in = h->world().input;
        switch (c.steer) {
        case Steer::TouchDrag: {
            // Swipe after swipe toward the edge: 20 frames of a 300 px drag, then lift.
            Vec2 screen = in.screenSize();
            Vec2 mid{screen.x / 2, screen.y / 2};
            return [this, d, mid](int f) {
                int phase = f % 24;
                Vec2 at = mid + Vec2{d.x, -d.y} * (float(std::min(phase, 20)) * 15.0f);
                if (phase == 0) h->pointerDown(at.x, at.y);
                else if (phase <= 20) h->pointerMove(at.x, at.y);
                else if (phase == 21) h->pointerUp(at.x, at.y);
            };
        }
        case Steer::Tilt: in.setAcceleration(Vec3{d.x * 0.7f, d.y * 0.7f, -0.7f}); return [](int) {};
        case Steer::OnScreenStick: {
            Vec2 c0;
            float r = 0;
            stick(c0, r);
            h->pointerDown(c0.x + d.x * r * 0.9f, c0.y - d.y * r * 0.9f);
            return [](int) {};
        }
        case Steer::Gamepad:
            in.setGamepadConnected(true);
            in.setGamepadStick(d);
            return [](int) {};
        case Steer::KeysUnderTilt:
        case Steer::KeysUnderTouch: in.keyPress(keyFor(c.edge)); return [](int) {};
        }
        return [](int) {};
    }
};

TEST_P(PlayArea, HeldAgainstAnEdgeForFiveSecondsTheFishStaysWhollyInView) {
    const Case c = GetParam();
    start(c);
    Vec2 lo, hi;
    view(lo, hi);
    auto each = push(c);
    constexpr float kEps = 1e-3f;
    auto* facing = fish->getComponent<FishPlayerScript>();
    int turnsAtTheWall = 0;
    for (int f = 0; f < 300; ++f) {
        bool before = facing->quayDau;
        each(f);
        h->frame();
        if (f >= 180 && facing->quayDau != before) ++turnsAtTheWall;
        Bounds b = drawn();
        ASSERT_GE(b.min().x, lo.x - kEps) << "frame " << f;
        ASSERT_LE(b.max().x, hi.x + kEps) << "frame " << f;
        ASSERT_GE(b.min().y, lo.y - kEps) << "frame " << f;
        ASSERT_LE(b.max().y, hi.y + kEps) << "frame " << f;
    }
    // Pushed all the way: the fish lies against that edge.
    Bounds b = drawn();
    switch (c.edge) {
    case Edge::Left: EXPECT_NEAR(b.min().x, lo.x, 0.05f); break;
    case Edge::Right: EXPECT_NEAR(b.max().x, hi.x, 0.05f); break;
    case Edge::Top: EXPECT_NEAR(b.max().y, hi.y, 0.05f); break;
    case Edge::Bottom: EXPECT_NEAR(b.min().y, lo.y, 0.05f); break;
    }
    // Held there it does not shake round: it keeps facing the way it was going.
    EXPECT_EQ(turnsAtTheWall, 0);
    if (c.edge == Edge::Left) {
        EXPECT_TRUE(facing->quayDau);
    } else if (c.edge == Edge::Right) {
        EXPECT_FALSE(facing->quayDau);
    }
}

std::vector<Case> allCases() {
    const Aspect aspects[] = {{"4x3", 1024, 768}, {"16x9", 1280, 720}, {"21x9", 2520, 1080}};
    std::vector<Case> out;
    for (Steer s : {Steer::TouchDrag, Steer::Tilt, Steer::OnScreenStick, Steer::Gamepad, Steer::KeysUnderTilt,
                    Steer::KeysUnderTouch})
        for (Edge e : {Edge::Left, Edge::Right, Edge::Top, Edge::Bottom})
            for (const Aspect& a : aspects) out.push_back({s, e, a});
    return out;
}

std::string caseName(const ::testing::TestParamInfo<Case>& i) {
    static const char* steer[] = {"TouchDrag", "Tilt", "OnScreenStick", "Gamepad", "KeysUnderTilt", "KeysUnderTouch"};
    static const char* edge[] = {"Left", "Right", "Top", "Bottom"};
    return std::string(steer[int(i.param.steer)]) + "_" + edge[int(i.param.edge)] + "_" + i.param.aspect.name;
}

INSTANTIATE_TEST_SUITE_P(ControlEdgeAspect, PlayArea, ::testing::ValuesIn(allCases()), caseName);

// The frame is the camera's whole view on every screen shape, also for a level
// whose camera shows more of the sea.
TEST(PlayAreaFrame, IsTheWholeViewOfTheCamera) {
    for (auto [w, hgt] : {std::pair{1024, 768}, {1280, 720}, {2520, 1080}}) {
        HarnessOptions o;
        o.width = w;
        o.height = hgt;
        Harness h(o);
        ASSERT_TRUE(h.load("Level11"));  // a camera half-height of 7
        h.frame();
        auto* frame = h.get<BoundCamera>("PlayArea");
        ASSERT_NE(frame, nullptr);
        Camera* cam = Camera::main();
        float hh = cam->orthographicSize, hw = hh * cam->aspect();
        EXPECT_NEAR(frame->max().x, hw, 1e-3) << w << "x" << hgt;
        EXPECT_NEAR(frame->min().x, -hw, 1e-3) << w << "x" << hgt;
        EXPECT_NEAR(frame->max().y, hh, 1e-3) << w << "x" << hgt;
        EXPECT_NEAR(frame->min().y, -hh, 1e-3) << w << "x" << hgt;
    }
}

}  // namespace
}  // namespace gr::test
