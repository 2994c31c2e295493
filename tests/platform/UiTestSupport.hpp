#pragma once
// Helpers of the user-interface tests: a probe whose methods scene data binds,
// and building widgets in code.
#include <string>
#include <vector>

#include "platform/GameObject.hpp"
#include "platform/World.hpp"
#include "platform/ui/RectTransform.hpp"
#include "support/Harness.hpp"

namespace gr::test {

// Records the bound calls it receives: "Hit" and "HitWith:<n>".
class UiProbe : public Component {
    GR_COMPONENT(UiProbe)
public:
    std::vector<std::string> calls;
    void Hit() { calls.push_back("Hit"); }
    void HitWith(int n) { calls.push_back("HitWith:" + std::to_string(n)); }
};

// A child widget under parent with a RectTransform placed at a point.
GameObject* widget(World& w, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                   Vec2 pivot = {0.5f, 0.5f});

// Screen pixels from the top left (as the harness taps) of a canvas point.
Vec2 tapPoint(Harness& h, const RectTransform& rt, Vec2 localPoint = {});

}  // namespace gr::test
