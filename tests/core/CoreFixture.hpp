#pragma once
// A small ocean level: controller, spawner thresholds, the player at the centre
// facing right (mouth at x = 0.45), and fish placed by the test.
#include <gtest/gtest.h>

#include "core/GameManager.hpp"
#include "core/HealthScript.hpp"
#include "core/MyConstan.hpp"
#include "support/Harness.hpp"

namespace gr::test {

class Arena : public ::testing::Test {
protected:
    Harness h;
    GameManager* gm = nullptr;
    HealthScript* player = nullptr;

    void SetUp() override { loadArena("core/Arena"); }

    void loadArena(const std::string& scene) {
        h.store().setInt(MyConstan::Key_SoundFx, 1);
        ASSERT_TRUE(h.load(scene));
        h.seconds(0.15);  // everything started, and the spawner has published its thresholds
        gm = GameManager::find(h.world());
        GameObject* p = h.world().findWithTag("Player");
        player = p ? p->getComponent<HealthScript>() : nullptr;
        ASSERT_NE(gm, nullptr);
    }
    // A fish of the test template at a place, with a size level.
    GameObject* fish(Vec3 at, int level, const std::string& name = "fish") {
        GameObject* f = h.world().instantiate(h.world().loadResource("core/Fish"), at);
        f->name = name;
        f->getComponent<HealthScript>()->level = level;
        return f;
    }
    // Where a fish's body lies under the player's mouth, and where its mouth bites the player's body.
    static Vec3 underMouth() { return {0.8f, 0, 0}; }
    static Vec3 bitingPlayer() { return {-0.7f, 0, 0}; }
    void settle(int frames = 3) { h.frames(frames); }
};

}  // namespace gr::test
