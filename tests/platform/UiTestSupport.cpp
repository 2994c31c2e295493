/*
 * Makes the probe component and its two methods known by name during static initialisation, so
 * that scene data can bind them, and gives tests helpers to place widgets and find where to tap
 * them.
 */
#include "platform/UiTestSupport.hpp"

#include "platform/Registry.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiBindings.hpp"
#include "platform/ui/UiSystem.hpp"

namespace gr::test {

GR_REGISTER_COMPONENT(UiProbe);
[[maybe_unused]] static const bool probeHit = UiBindings::add<UiProbe>("Hit", &UiProbe::Hit);
[[maybe_unused]] static const bool probeHitWith = UiBindings::add<UiProbe>("HitWith", &UiProbe::HitWith);

GameObject* widget(World& w, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                   Vec2 pivot) {
    GameObject* g = w.createObject(name, parent);
    g->addComponent<RectTransform>()->place(anchor, pos, size, pivot);
    return g;
}

Vec2 tapPoint(Harness& h, const RectTransform& rt, Vec2 localPoint) {
    UiSystem::of(h.world()).layout();  // widgets made since the last frame
    Vec2 c = rt.toCanvas().point(rt.rect().center() + localPoint);
    float f = rt.canvas() ? rt.canvas()->scaleFactor() : 1.0f;
    // Scales canvas units to pixels and turns y over: at height 720 and factor 1, canvas y 200 is
    // tapped at 520.
    return {c.x * f, h.world().input.screenSize().y - c.y * f};
}

}  // namespace gr::test
