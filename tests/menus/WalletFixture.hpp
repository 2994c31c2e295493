#pragma once
// Scenes of the wallet, the map and the fish choice at a chosen screen size, with
// helpers to find objects (active or not) by path and to tap widgets the way a
// player does.
#include <gtest/gtest.h>

#include <string>

#include "core/MyConstan.hpp"
#include "core/SettingGame.hpp"
#include "menus/BackgroundManager.hpp"
#include "menus/SoundEffectsHelper.hpp"
#include "menus/shop/CoinManager.hpp"
#include "support/Harness.hpp"
#include "support/ScreenDriver.hpp"

namespace gr::test {

class WalletScene {
public:
    explicit WalletScene(const std::string& storePath = {}, int width = 1280, int height = 720)
        : h(options(storePath, width, height)) {
        // A new run: the single instances of an earlier world are not this run's.
        CoinManager::instance = nullptr;
        BackgroundManager::instance = nullptr;
        SettingGame::instance = nullptr;
        SoundEffectsHelper::Instance = nullptr;
        h.store().setInt(MyConstan::Key_Language, 3);
    }

    Harness h;
    ScreenDriver screen{h};

    static HarnessOptions options(const std::string& storePath, int width, int height) {
        HarnessOptions o;
        o.storePath = storePath;
        o.width = width;
        o.height = height;
        return o;
    }

    World& world() { return h.world(); }
    Store& store() { return h.store(); }

    bool load(const std::string& scene) {
        bool ok = h.load(scene);
        h.frames(2);
        return ok;
    }

    // By path from a root, active or not ("Canvas/PopupUnlock/Panel/Text").
    GameObject* object(const std::string& path) { return screen.object(path); }
    template <class T>
    T* get(const std::string& path) {
        return screen.get<T>(path);
    }
    bool active(const std::string& path) { return screen.active(path); }
    void tapWidget(const std::string& path) { screen.tapWidget(path); }
    void tapSprite(const std::string& path) { screen.tapSprite(path); }

    int coins() { return store().getInt(MyConstan::Key_Coin); }
};

}  // namespace gr::test
