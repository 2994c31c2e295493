#pragma once
// Finds scene objects by path and taps widgets and world sprites where a player
// would, for the screen fixtures over a Harness.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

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

class ScreenDriver {
public:
    enum class Lookup {
        Roots,            // by path from a root, active or not
        RootsThenActive,  // ... else from an active object anywhere (one that moved under another)
    };
    explicit ScreenDriver(Harness& h, Lookup lookup = Lookup::Roots) : h_(h), lookup_(lookup) {}

    GameObject* object(const std::string& path) const {
        std::string first = path.substr(0, path.find('/'));
        for (GameObject* r : world().roots())
            if (r->name == first)
                if (GameObject* g = below(r, path)) return g;
        if (lookup_ == Lookup::RootsThenActive)
            if (GameObject* g = world().find(first)) return below(g, path);
        return nullptr;
    }
    template <class T>
    T* get(const std::string& path) const {
        GameObject* g = object(path);
        return g ? g->getComponent<T>() : nullptr;
    }
    bool active(const std::string& path) const {
        GameObject* g = object(path);
        return g && g->activeInHierarchy();
    }

    // Where a widget or a world sprite is drawn; a missing one fails the test and reads empty.
    ScreenBox widgetBox(const std::string& path) const {
        ScreenBox b;
        if (!findWidget(path, b)) ADD_FAILURE() << "no widget " << path;
        return b;
    }
    ScreenBox spriteBox(const std::string& path) const {
        ScreenBox b;
        if (!findSprite(path, b)) ADD_FAILURE() << "no sprite " << path;
        return b;
    }

    // A tap in the middle, and frames for it to land.
    void tapWidget(const std::string& path) {
        ScreenBox b;
        if (!findWidget(path, b)) {
            ADD_FAILURE() << "no widget " << path;
            return;
        }
        tap(b);
    }
    void tapSprite(const std::string& path) {
        ScreenBox b;
        if (!findSprite(path, b)) {
            ADD_FAILURE() << "no sprite " << path;
            return;
        }
        tap(b);
    }

private:
    World& world() const { return h_.world(); }

    // `path` names `start` first; the rest is looked up under it.
    static GameObject* below(GameObject* start, const std::string& path) {
        std::size_t slash = path.find('/');
        if (slash == std::string::npos) return start;
        Transform* t = start->transform().find(path.substr(slash + 1));
        return t ? &t->gameObject() : nullptr;
    }

    bool findWidget(const std::string& path, ScreenBox& out) const {
        UiSystem::of(world()).layout();
        auto* rt = get<RectTransform>(path);
        if (!rt) return false;
        UiRect r = rt->screenRect();
        float sh = world().input.screenSize().y;
        out = {r.x, sh - (r.y + r.height), r.x + r.width, sh - r.y};
        return true;
    }
    bool findSprite(const std::string& path, ScreenBox& out) const {
        auto* sr = get<SpriteRenderer>(path);
        if (!sr) return false;
        Bounds b = sr->bounds();
        Camera* cam = Camera::main();
        Vec3 a = cam->worldToScreenPoint(b.min()), c = cam->worldToScreenPoint(b.max());
        float sh = world().input.screenSize().y;
        out = {std::min(a.x, c.x), sh - std::max(a.y, c.y), std::max(a.x, c.x), sh - std::min(a.y, c.y)};
        return true;
    }
    void tap(const ScreenBox& b) {
        h_.tap(b.cx(), b.cy());
        h_.frames(2);
    }

    Harness& h_;
    Lookup lookup_;
};

}  // namespace gr::test
