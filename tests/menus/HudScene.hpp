#pragma once
// The HUD preview level (the shared ocean-level HUD over a plain sea with a
// player fish) at a chosen screen size, and helpers to tap its widgets and to
// see where things are drawn in screen pixels.
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.hpp"
#include "core/HealthScript.hpp"
#include "core/MyConstan.hpp"
#include "support/Harness.hpp"
#include "support/ScreenDriver.hpp"

namespace gr::test {

class HudScene {
public:
    explicit HudScene(int width = 1280, int height = 720, int controlType = 1) : h(options(width, height)) {
        if (controlType) h.store().setInt(MyConstan::Key_TypeController, controlType);
        loaded = h.load("HudPreview");
        h.frames(2);  // everything started; the two snacks under the mouth are eaten
    }

    Harness h;
    ScreenDriver screen{h, ScreenDriver::Lookup::RootsThenActive};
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
    GameObject* object(const std::string& path) { return screen.object(path); }
    bool active(const std::string& path) { return screen.active(path); }

    ScreenBox widgetBox(const std::string& path) { return screen.widgetBox(path); }
    ScreenBox spriteBox(const std::string& path) { return screen.spriteBox(path); }

    // A tap in the middle of a widget or a world sprite, and a frame for it to land.
    void tapWidget(const std::string& path) { screen.tapWidget(path); }
    void tapSprite(const std::string& path) { screen.tapSprite(path); }
};

}  // namespace gr::test
