#pragma once
// A scene of the options screens under the headless harness, with taps on
// widgets and world sprites by object path.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/Harness.hpp"

namespace gr::test {

class OptionsScreen {
public:
    using Prepare = std::function<void(Store&)>;
    explicit OptionsScreen(const std::string& scene, Prepare prepare = {}, bool audio = false, int width = 1280,
                           int height = 720)
        : h(options(width, height, audio)) {
        if (prepare) prepare(h.store());
        loaded = h.load(scene);
        h.frames(2);
    }
    Harness h;
    bool loaded = false;

    static HarnessOptions options(int width, int height, bool audio) {
        HarnessOptions o;
        o.width = width;
        o.height = height;
        o.audio = audio;
        return o;
    }
    World& world() { return h.world(); }

    // By path from a root, active or not.
    GameObject* object(const std::string& path) {
        std::string first = path.substr(0, path.find('/'));
        for (GameObject* r : world().roots())
            if (r->name == first) {
                if (path.find('/') == std::string::npos) return r;
                if (Transform* t = r->transform().find(path.substr(path.find('/') + 1))) return &t->gameObject();
            }
        return nullptr;
    }
    bool active(const std::string& path) {
        GameObject* g = object(path);
        return g && g->activeInHierarchy();
    }
    template <class T>
    T* get(const std::string& path) {
        GameObject* g = object(path);
        return g ? g->getComponent<T>() : nullptr;
    }

    void tapWidget(const std::string& path) {
        UiSystem::of(world()).layout();
        auto* rt = get<RectTransform>(path);
        ASSERT_TRUE(rt) << "no widget " << path;
        UiRect r = rt->screenRect();
        float sh = world().input.screenSize().y;
        h.tap(r.x + r.width / 2, sh - (r.y + r.height / 2));
        h.frames(2);
    }
    void tapSprite(const std::string& path) {
        auto* sr = get<SpriteRenderer>(path);
        ASSERT_TRUE(sr) << "no sprite " << path;
        Bounds b = sr->bounds();
        Camera* cam = Camera::main();
        Vec3 a = cam->worldToScreenPoint(b.min()), c = cam->worldToScreenPoint(b.max());
        float sh = world().input.screenSize().y;
        h.tap((a.x + c.x) / 2, sh - (a.y + c.y) / 2);
        h.frames(2);
    }
};

}  // namespace gr::test
