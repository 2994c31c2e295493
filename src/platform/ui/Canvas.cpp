/*
 * Works out the scale between canvas units and screen pixels, and keeps the canvas listed with the
 * UI system while it is enabled.
 */
#include "platform/ui/Canvas.hpp"

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"

namespace gr {

GR_REGISTER_COMPONENT(Canvas);

void Canvas::fields(FieldVisitor& v) {
    v("sortOrder", sortOrder);
    v("scaleWithScreenSize", scaleWithScreenSize);
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("scaleFactorValue", scaleFactorValue);
}

void Canvas::awake() {
    if (!getComponent<RectTransform>()) gameObject()->addComponent<RectTransform>();
}

void Canvas::onEnable() {
    static long long counter = 0;
    // Renewed on every enable, so a canvas switched off and on again counts as the latest.
    serial_ = ++counter;
    UiSystem::of(world()).addCanvas(this);
}

void Canvas::onDisable() {
    if (UiSystem* ui = world().system<UiSystem>()) ui->removeCanvas(this);
}

Vec2 Canvas::screenSize() const {
    World* w = World::current();
    return w ? w->input.screenSize() : Vec2{1280, 720};
}

float Canvas::scaleFactor() const {
    if (!scaleWithScreenSize) return scaleFactorValue > 0 ? scaleFactorValue : 1.0f;
    Vec2 s = screenSize();
    // Sizes of zero or less have no usable logarithm, so the scale falls back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || s.x <= 0 || s.y <= 0) return 1.0f;
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float lw = std::log2(s.x / referenceResolution.x), lh = std::log2(s.y / referenceResolution.y);
    // A 2560 x 720 screen on a 1280 x 720 reference gives lw 1 and lh 0; match 0.5 yields 2^0.5,
    // about 1.41, and a canvas of about 1810 x 509 units.
    return std::exp2(lw + (lh - lw) * m);
}

Vec2 Canvas::size() const { return screenSize() / scaleFactor(); }

RectTransform* Canvas::rectTransform() const { return getComponent<RectTransform>(); }

}  // namespace gr
