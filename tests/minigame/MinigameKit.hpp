#pragma once
// Shared by the minigame tests: a harness on a minigame scene, with touches
// given in world units and a recorder of the minigame's events.
#include <gtest/gtest.h>

#include "core/EventID.hpp"
#include "minigame/GameManager_SaveFish.hpp"
#include "platform/World.hpp"
#include "platform/render/Camera.hpp"
#include "support/Harness.hpp"

namespace gr::test {

struct MinigameEvents {
    int dropWater = 0, complete = 0, endUi = 0;
    int lastCoins = -1;
    void listen(World& w, const Object* owner) {
        w.events.registerListener(EventID::OnDropWater, owner, [this](const std::any&) { ++dropWater; });
        w.events.registerListener(EventID::OnCompleteLevelMinimgame, owner, [this](const std::any&) { ++complete; });
        w.events.registerListener(EventID::OnShowUIEndMinigame, owner, [this](const std::any& p) {
            ++endUi;
            if (const int* c = std::any_cast<int>(&p)) lastCoins = *c;
        });
    }
};

class MinigameTest : public ::testing::Test {
protected:
    Harness h;
    MinigameEvents events;
    GameObject* owner = nullptr;

    void open(const std::string& scene) {
        ASSERT_TRUE(h.load(scene));
        owner = h.world().createObject("EventRecorder");
        events.listen(h.world(), owner);
        h.frames(2);
    }
    GameManager_SaveFish* gm() { return h.world().findObjectOfType<GameManager_SaveFish>(); }

    Vec2 px(float x, float y) {
        Vec3 s = Camera::main()->worldToScreenPoint({x, y, 0});
        return {s.x, h.world().input.screenSize().y - s.y};
    }
    void down(float x, float y) { Vec2 p = px(x, y); h.pointerDown(p.x, p.y); h.frame(); }
    void move(float x, float y) { Vec2 p = px(x, y); h.pointerMove(p.x, p.y); h.frame(); }
    void up(float x, float y) { Vec2 p = px(x, y); h.pointerUp(p.x, p.y); h.frame(); }
    // A stroke through the given corners, one point a frame.
    void stroke(std::initializer_list<Vec2> pts) {
        auto it = pts.begin();
        down(it->x, it->y);
        h.frame();  // held where it pressed: the first point
        for (++it; it != pts.end(); ++it) move(it->x, it->y);
        up((pts.end() - 1)->x, (pts.end() - 1)->y);
    }
};

}  // namespace gr::test
