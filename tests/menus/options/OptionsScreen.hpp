#pragma once
// A scene of the options screens under the headless harness, with taps on
// widgets and world sprites by object path.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/Harness.hpp"
#include "support/ScreenDriver.hpp"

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
    ScreenDriver screen{h};
    bool loaded = false;

    static HarnessOptions options(int width, int height, bool audio) {
        HarnessOptions o;
        o.width = width;
        o.height = height;
        o.audio = audio;
        o.levelTutorial = true;
        return o;
    }
    World& world() { return h.world(); }

    // By path from a root, active or not.
    GameObject* object(const std::string& path) { return screen.object(path); }
    bool active(const std::string& path) { return screen.active(path); }
    template <class T>
    T* get(const std::string& path) {
        return screen.get<T>(path);
    }
    void tapWidget(const std::string& path) { screen.tapWidget(path); }
    void tapSprite(const std::string& path) { screen.tapSprite(path); }
};

}  // namespace gr::test
