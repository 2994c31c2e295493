#pragma once
// The HUD preview level (the shared ocean-level HUD over a plain sea with a
// player fish) at a chosen screen size, and helpers to tap its widgets and to
// see where things are drawn in screen pixels.
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.hpp"
#include "core/HealthScript.hpp"
#include "core/MyConstan.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/Harness.hpp"

namespace gr::test {

// A screen box in pixels, origin top left (as taps and screenshots use).
struct ScreenBox {
    float left = 0, top = 0, right = 0, bottom = 0;
    float width() const { return right - left; }
    float height() const { return bottom - top; }
    float cx() const { return (left + right) / 2; }
    float cy() const { return (top + bottom) / 2; }
    bool overlaps(const ScreenBox& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool inside(float w, float h, float margin = 0) const {
        return left >= margin && top >= margin && right <= w - margin && bottom <= h - margin;
    }
};

inline std::ostream& operator<<(std::ostream& os, const ScreenBox& b) {
    return os << "[" << b.left << ", " << b.top << " .. " << b.right << ", " << b.bottom << "]";
}

class HudScene {
public:
    explicit HudScene(int width = 1280, int height = 720, int controlType = 1) : h(options(width, height)) {
        if (controlType) h.store().setInt(MyConstan::Key_TypeController, controlType);
        loaded = h.load("HudPreview");
        h.frames(2);  // everything started; the two snacks under the mouth are eaten
    }

    Harness h;
    bool loaded = false;

    static HarnessOptions options(int width, int height) {
        HarnessOptions o;
        o.width = width;
        o.height = height;
        return o;
    }

    World& world() { return h.world(); }
    float clock() const { return const_cast<Harness&>(h).world().time.timeScale; }
    double gameTime() { return world().time.time(); }
    GameManager* manager() { return GameManager::find(world()); }
    HealthScript* player() {
        GameObject* p = world().findWithTag(MyConstan::TagPlayer);
        return p ? p->getComponent<HealthScript>() : nullptr;
    }
    // Active or not, by path from a root ("Canvas/PopupPause"); else an active
    // object anywhere (the hint, once it rides on the player).
    GameObject* object(const std::string& path) {
        std::string first = path.substr(0, path.find('/'));
        for (GameObject* r : world().roots())
            if (r->name == first) {
                if (path.find('/') == std::string::npos) return r;
                if (Transform* t = r->transform().find(path.substr(path.find('/') + 1))) return &t->gameObject();
            }
        if (GameObject* g = world().find(first)) {
            if (path.find('/') == std::string::npos) return g;
            if (Transform* t = g->transform().find(path.substr(path.find('/') + 1))) return &t->gameObject();
        }
        return nullptr;
    }
    bool active(const std::string& path) {
        GameObject* g = object(path);
        return g && g->activeInHierarchy();
    }

    ScreenBox widgetBox(const std::string& path) {
        UiSystem::of(world()).layout();
        GameObject* g = object(path);
        auto* rt = g ? g->getComponent<RectTransform>() : nullptr;
        if (!rt) {
            ADD_FAILURE() << "no widget " << path;
            return {};
        }
        UiRect r = rt->screenRect();
        float sh = world().input.screenSize().y;
        return {r.x, sh - (r.y + r.height), r.x + r.width, sh - r.y};
    }
    ScreenBox spriteBox(const std::string& path) {
        GameObject* g = object(path);
        auto* sr = g ? g->getComponent<SpriteRenderer>() : nullptr;
        if (!sr) {
            ADD_FAILURE() << "no sprite " << path;
            return {};
        }
        Bounds b = sr->bounds();
        Camera* cam = Camera::main();
        Vec3 a = cam->worldToScreenPoint(b.min()), c = cam->worldToScreenPoint(b.max());
        float sh = world().input.screenSize().y;
        return {std::min(a.x, c.x), sh - std::max(a.y, c.y), std::max(a.x, c.x), sh - std::min(a.y, c.y)};
    }

    // A tap in the middle of a widget or a world sprite, and a frame for it to land.
    void tapWidget(const std::string& path) {
        ScreenBox b = widgetBox(path);
        h.tap(b.cx(), b.cy());
        h.frames(2);
    }
    void tapSprite(const std::string& path) {
        ScreenBox b = spriteBox(path);
        h.tap(b.cx(), b.cy());
        h.frames(2);
    }
};

}  // namespace gr::test
