/*
 * Maps between a pointer position, a stored number and the anchors of two child rectangles.
 * Presses and drags run through setFromPointer(), which turns a screen point into a fraction of
 * the track and passes it by way of setNormalizedValue() to setValue(), the path that notifies.
 * layoutChildren() works the other way, from the stored value to anchors, so the children follow a
 * new value at the next layout call and not at once.
 */
#include "platform/ui/Slider.hpp"

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Registry.hpp"
#include "platform/ui/RectTransform.hpp"

namespace gr {

GR_REGISTER_COMPONENT(Slider);

void Slider::fields(FieldVisitor& v) {
    declareSelectableFields(v);
    v("minValue", minValue);
    v("maxValue", maxValue);
    v("value", value);
    v("wholeNumbers", wholeNumbers);
    v("direction", direction);
    v("fillRect", fillRect);
    v("handleRect", handleRect);
    onValueChanged.declare(v, "onValueChanged", "onValueChangedMethod", "onValueChangedArgument");
}

// The bounds may come in either order; they are sorted first because std::clamp needs lo <= hi.
// Halves round away from zero, so 2.5 in a range of 0 to 10 becomes 3.
float Slider::clampValue(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::setValueWithoutNotify(float v) { value = clampValue(v); }

void Slider::setValue(float v) {
    float nv = clampValue(v);
    // With whole numbers in 0 to 10, pointer fractions 0.31 and 0.34 both give 3, so the second
    // move ends here without notifying.
    if (nv == value) return;
    // Stored before the event runs, so a listener that reads the slider sees the new value.
    value = nv;
    onValueChanged.invoke(value, gameObject() ? "slider " + gameObject()->path() : std::string());
}

// Clamps again because `value` can be written directly. A reversed range works too: min 10, max 0,
// value 2.5 gives -7.5 / -10 = 0.75. Equal bounds would divide by zero and give 0 instead.
float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return clamp01((clampValue(value) - minValue) / (maxValue - minValue));
}

void Slider::setFromPointer(Vec2 screen) {
    // The track the value spans: the fill's parent, else the handle's, else the slider.
    RectTransform* area = nullptr;
    for (RectTransform* part : {fillRect.get(), handleRect.get()})
        if (!area && part && part->gameObject()->parent()) area = part->gameObject()->parent()->getComponent<RectTransform>();
    if (!area) area = getComponent<RectTransform>();
    if (!area) return;
    Vec2 local = area->screenToLocal(screen);
    UiRect r = area->rect();
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    // Measured from the left or bottom edge: x = -50, width 200 and a local x of 0 give 0.25,
    // which a reversed direction turns into 0.75.
    float t = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0) : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
    setNormalizedValue(clamp01(t));
}

void Slider::onPointerDown(const PointerEventData& e) {
    Selectable::onPointerDown(e);
    if (isInteractable()) setFromPointer(e.position);
}

void Slider::onDrag(const PointerEventData& e) {
    // Checked on each drag, as the slider may stop being interactable while held.
    if (isInteractable()) setFromPointer(e.position);
}

// Only the anchors along the sliding axis change. At t = 0.25 the fill spans 0 to 0.25 and the
// handle sits at 0.25; reversed, they are 0.75 to 1 and 0.75.
void Slider::layoutChildren(RectTransform&) {
    float t = normalizedValue();
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = horizontal ? 0 : 1;
    auto setAxis = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* f = fillRect.get()) {
        Vec2 mn = f->anchorMin, mx = f->anchorMax;
        setAxis(mn, reverse ? 1 - t : 0);
        setAxis(mx, reverse ? 1 : t);
        if (!(mn == f->anchorMin) || !(mx == f->anchorMax)) f->setAnchors(mn, mx);
    }
    if (RectTransform* h = handleRect.get()) {
        Vec2 mn = h->anchorMin, mx = h->anchorMax;
        float at = reverse ? 1 - t : t;
        setAxis(mn, at);
        setAxis(mx, at);
        if (!(mn == h->anchorMin) || !(mx == h->anchorMax)) h->setAnchors(mn, mx);
    }
}

}  // namespace gr
