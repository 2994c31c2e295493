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
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/Harness.hpp"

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
    GameObject* object(const std::string& path) {
        std::string first = path.substr(0, path.find('/'));
        for (GameObject* r : world().roots())
            if (r->name == first) {
                if (path.find('/') == std::string::npos) return r;
                if (Transform* t = r->transform().find(path.substr(path.find('/') + 1))) return &t->gameObject();
            }
        return nullptr;
    }
    template <class T>
    T* get(const std::string& path) {
        GameObject* g = object(path);
        return g ? g->getComponent<T>() : nullptr;
    }
    bool active(const std::string& path) {
        GameObject* g = object(path);
        return g && g->activeInHierarchy();
    }

    void tapWidget(const std::string& path) {
        UiSystem::of(world()).layout();
        auto* rt = get<RectTransform>(path);
        if (!rt) {
            ADD_FAILURE() << "no widget " << path;
            return;
        }
        UiRect r = rt->screenRect();
        float sh = world().input.screenSize().y;
        h.tap(r.x + r.width / 2, sh - (r.y + r.height / 2));
        h.frames(2);
    }

    void tapSprite(const std::string& path) {
        GameObject* g = object(path);
        auto* sr = g ? g->getComponent<SpriteRenderer>() : nullptr;
        if (!sr) {
            ADD_FAILURE() << "no sprite " << path;
            return;
        }
        Vec3 p = Camera::main()->worldToScreenPoint(sr->bounds().center);
        h.tap(p.x, world().input.screenSize().y - p.y);
        h.frames(2);
    }

    int coins() { return store().getInt(MyConstan::Key_Coin); }
};

}  // namespace gr::test
