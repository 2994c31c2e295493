/*
 * Scrolls by moving the content's anchored position, from drag events while a finger is down and
 * from update() afterwards. Limits come from overshoot(), which compares both rectangles in the
 * viewport's space and returns the correction that would bring the content back inside. Clamped
 * mode applies that correction at once, elastic mode a part of it per frame. onDrag() also keeps a
 * smoothed velocity_, which update() uses for the glide after release. Each move is followed by a
 * layout, because the next comparison reads layout results.
 */
#include "platform/ui/ScrollRect.hpp"

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Registry.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

namespace gr {

GR_REGISTER_COMPONENT(ScrollRect);

void ScrollRect::fields(FieldVisitor& v) {
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("movementType", movementType);
    v("elasticity", elasticity);
    v("inertia", inertia);
    v("decelerationRate", decelerationRate);
}

RectTransform* ScrollRect::view() {
    if (RectTransform* v = viewport.get()) return v;
    return getComponent<RectTransform>();
}

void ScrollRect::bounds(UiRect& viewRect, UiRect& contentRect) {
    RectTransform* v = view();
    RectTransform* c = content.get();
    viewRect = v ? v->rect() : UiRect{};
    contentRect = {};
    if (!v || !c) return;
    // The content's corners in the viewport's space (from the last layout, plus
    // whatever its position changed since).
    UiMatrix toView = v->toCanvas().inverse() * c->toCanvas();
    UiRect r = c->rect();
    Vec2 a = toView.point(r.min()), b = toView.point(r.max());
    contentRect = UiRect::fromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
}

Vec2 ScrollRect::overshoot() {
    UiRect vr, cr;
    bounds(vr, cr);
    if (!content) return {};
    auto axis = [](float vMin, float vMax, float cMin, float cMax) {
        float vs = vMax - vMin, cs = cMax - cMin;
        // Example: a view from 0 to 200 and content from -250 to 150 give 50, which lifts the
        // content's top edge back to the view's.
        if (cs <= vs) return vMax - cMax;  // smaller than the view: keep its top (left) edge there
        if (cMax < vMax) return vMax - cMax;
        if (cMin > vMin) return vMin - cMin;
        return 0.0f;
    };
    // The x axis is mirrored going in and coming out, so the rule that favours the top edge
    // favours the left one here: content from 20 to 100 in a view from 0 to 200 gives -20.
    Vec2 o{horizontal ? -axis(-vr.max().x, -vr.min().x, -cr.max().x, -cr.min().x) : 0,
           vertical ? axis(vr.min().y, vr.max().y, cr.min().y, cr.max().y) : 0};
    return o;
}

void ScrollRect::moveContent(Vec2 delta) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    if (delta == Vec2{}) return;
    // delta is in the viewport's space; the content's parent normally shares its scale.
    c->setAnchoredPosition(c->anchoredPosition() + delta);
    // Laid out at once because bounds() reads the toCanvas() matrices; a clamp straight after the
    // move would otherwise measure the old position.
    if (UiSystem* ui = world().system<UiSystem>()) ui->layout();
}

void ScrollRect::onPointerDown(const PointerEventData&) { velocity_ = {}; }

void ScrollRect::onBeginDrag(const PointerEventData&) {
    dragging_ = true;
    velocity_ = {};
}

void ScrollRect::onDrag(const PointerEventData& e) {
    // onDisable() clears the flag, so a drag cut off that way stays dead until a new
    // onBeginDrag().
    if (!dragging_) return;
    RectTransform* v = view();
    Canvas* cv = v ? v->canvas() : nullptr;
    float f = cv ? cv->scaleFactor() : 1.0f;
    // Pixels are divided by the canvas scale, then turned into the viewport's space as a vector,
    // so its offset plays no part.
    Vec2 d = v ? v->toCanvas().inverse().vector(e.delta / f) : e.delta / f;
    if (movementType == 1) {
        // Past an edge the content follows the finger less and less.
        Vec2 o = overshoot();
        UiRect vr = v ? v->rect() : UiRect{};
        // Example: 50 units past the edge of a view 150 wide halves the movement.
        if (o.x != 0 && vr.width > 0) d.x *= 1 / (1 + std::fabs(o.x) * 3 / vr.width);
        if (o.y != 0 && vr.height > 0) d.y *= 1 / (1 + std::fabs(o.y) * 3 / vr.height);
    }
    moveContent(d);
    if (movementType == 2) moveContent(overshoot());
    float dt = std::max(1e-4f, world().time.unscaledDeltaTime());
    Vec2 inst = d / dt;
    // Averaging with the previous value evens out jittery events; dt has a floor above so that a
    // zero frame time cannot divide by zero.
    velocity_ = velocity_ * 0.5f + inst * 0.5f;
    lastDragTime_ = float(world().time.unscaledTime());
}

void ScrollRect::onEndDrag(const PointerEventData&) {
    dragging_ = false;
    // A finger held still before lifting does not fling.
    if (float(world().time.unscaledTime()) - lastDragTime_ > 0.1f) velocity_ = {};
}

void ScrollRect::onDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::update() {
    if (dragging_ || !content) return;
    float dt = world().time.unscaledDeltaTime();
    if (dt <= 0) return;
    Vec2 o = overshoot();
    if (movementType == 1 && (o.x != 0 || o.y != 0)) {
        // Spring back: cover the overshoot in about `elasticity` seconds.
        float k = std::min(1.0f, dt / std::max(0.01f, elasticity));
        Vec2 step = o * k;
        if (std::fabs(o.x) < 0.5f) step.x = o.x;
        if (std::fabs(o.y) < 0.5f) step.y = o.y;
        moveContent(step);
        velocity_ = {};
        return;
    }
    if (!inertia || velocity_.sqrMagnitude() < 1) {
        velocity_ = {};
        return;
    }
    // The power of dt makes the slowdown independent of frame rate: at 0.135 a speed of 1000 is
    // 135 after one second, however many frames that took.
    velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    moveContent(velocity_ * dt);
    if (movementType == 2) {
        Vec2 c = overshoot();
        // Hitting an edge stops only that axis; the other glides on.
        if (c.x != 0) velocity_.x = 0;
        if (c.y != 0) velocity_.y = 0;
        moveContent(c);
    }
}

float ScrollRect::verticalNormalizedPosition() {
    UiRect vr, cr;
    bounds(vr, cr);
    float range = cr.height - vr.height;
    // Content that fits counts as scrolled to the top, matching the edge overshoot() aligns it to.
    if (range <= 0) return 1;
    return clamp01((vr.y - cr.y) / range);
}

void ScrollRect::setVerticalNormalizedPosition(float t) {
    UiRect vr, cr;
    bounds(vr, cr);
    float range = cr.height - vr.height;
    if (range <= 0) return;
    // Example: a view from 0 to 200 and content 400 tall have range 200, so t 0.75 puts the
    // content's bottom at -150. velocity_ is left alone, so call stopMovement() too if a glide
    // must not carry on from there.
    float want = vr.y - clamp01(t) * range;  // content bottom
    RectTransform* c = content.get();
    if (c) c->setAnchoredPosition(c->anchoredPosition() + Vec2{0, want - cr.y});
    if (UiSystem* ui = world().system<UiSystem>()) ui->layout();
}

float ScrollRect::horizontalNormalizedPosition() {
    UiRect vr, cr;
    bounds(vr, cr);
    float range = cr.width - vr.width;
    if (range <= 0) return 0;
    return clamp01((vr.x - cr.x) / range);
}

void ScrollRect::setHorizontalNormalizedPosition(float t) {
    UiRect vr, cr;
    bounds(vr, cr);
    float range = cr.width - vr.width;
    if (range <= 0) return;
    float want = vr.x - clamp01(t) * range;
    RectTransform* c = content.get();
    if (c) c->setAnchoredPosition(c->anchoredPosition() + Vec2{want - cr.x, 0});
    if (UiSystem* ui = world().system<UiSystem>()) ui->layout();
}

}  // namespace gr
