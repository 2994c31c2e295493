/*
 * Turns anchors, pivot, size and position into a rectangle and a matrix to canvas space. The same
 * placement is held twice, as sizeDelta with the Transform's position and as the two offsets, and
 * reconcile() brings them into step by checking whether the offsets differ from the copies it
 * saved last time. layout() then computes the result from the parent's, and raises gen_ only when
 * it changed, which tells children to follow. The screen queries read that stored result, so they
 * are as fresh as the last layout pass.
 */
#include "platform/ui/RectTransform.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"
#include "platform/Registry.hpp"
#include "platform/ui/Canvas.hpp"

namespace gr {

GR_REGISTER_COMPONENT(RectTransform);

void RectTransform::fields(FieldVisitor& v) {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("sizeDelta", sizeDelta);
    v("offsetMin", offsetMin);
    v("offsetMax", offsetMax);
}

Vec2 RectTransform::anchoredPosition() const { return transform().localPosition().xy(); }

void RectTransform::setAnchoredPosition(Vec2 p) {
    reconcile();
    Vec3 lp = transform().localPosition();
    transform().setLocalPosition({p.x, p.y, lp.z});
    reconcile();
}

void RectTransform::setSizeDelta(Vec2 s) {
    // The first reconcile() settles offsets written directly to the fields; otherwise they would
    // still count as new in the second one and override s. The other setters do the same.
    reconcile();
    sizeDelta = s;
    reconcile();
}

void RectTransform::setOffsetMin(Vec2 o) {
    reconcile();
    offsetMin = o;
    reconcile();
}

void RectTransform::setOffsetMax(Vec2 o) {
    reconcile();
    offsetMax = o;
    reconcile();
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    // Offsets and size are both relative to the anchors, so they stay consistent and need no
    // second reconcile(); the widget itself moves or resizes at the next layout.
    reconcile();
    anchorMin = min;
    anchorMax = max;
}

void RectTransform::place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    pivot = pivotAt;
    sizeDelta = size;
    Vec3 lp = transform().localPosition();
    transform().setLocalPosition({position.x, position.y, lp.z});
    // Marks the current offsets as already seen, so any pending offset write is dropped and
    // reconcile() derives them from the new size and position.
    lastOffMin_ = offsetMin;  // sizeDelta and position rule
    lastOffMax_ = offsetMax;
    reconcile();
}

void RectTransform::stretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // Takes in a moved Transform first: if the saved offsets were already 0, writing 0 again would
    // not count as a change and the position would win.
    reconcile();
    offsetMin = {0, 0};
    offsetMax = {0, 0};
    reconcile();
}

void RectTransform::reconcile() {
    Vec2 pos = anchoredPosition();
    // Example on one axis with pivot 0.5: offsets -50 and 50, then offsetMin set to -80, give size
    // 130 and position -80 + 65 = -15.
    if (!(offsetMin == lastOffMin_) || !(offsetMax == lastOffMax_)) {
        // Offsets were set: they fix the size and the position.
        sizeDelta = offsetMax - offsetMin;
        Vec2 p{offsetMin.x + sizeDelta.x * pivot.x, offsetMin.y + sizeDelta.y * pivot.y};
        if (!(p == pos)) {
            Vec3 lp = transform().localPosition();
            transform().setLocalPosition({p.x, p.y, lp.z});
        }
        pos = p;
    }
    offsetMin = {pos.x - sizeDelta.x * pivot.x, pos.y - sizeDelta.y * pivot.y};
    offsetMax = {pos.x + sizeDelta.x * (1 - pivot.x), pos.y + sizeDelta.y * (1 - pivot.y)};
    lastOffMin_ = offsetMin;
    lastOffMax_ = offsetMax;
}

bool RectTransform::layout(const UiRect& parentRect, const UiMatrix& parentToCanvas, unsigned parentGen,
                           Canvas* canvas) {
    // Must precede the comparison below, as it can change both sizeDelta and the Transform.
    reconcile();
    canvas_ = canvas;
    const Transform& t = transform();
    // parentGen stands for parentToCanvas here, so a caller must pass a new number whenever that
    // matrix changes.
    if (t.version() == inVersion_ && parentGen == inParentGen_ && anchorMin == inAnchorMin_ &&
        anchorMax == inAnchorMax_ && pivot == inPivot_ && sizeDelta == inSize_ && parentRect == inParent_)
        return false;
    inVersion_ = t.version();
    inParentGen_ = parentGen;
    inAnchorMin_ = anchorMin;
    inAnchorMax_ = anchorMax;
    inPivot_ = pivot;
    inSize_ = sizeDelta;
    inParent_ = parentRect;

    Vec2 pmin = parentRect.min(), psize = parentRect.size();
    Vec2 amin{pmin.x + psize.x * anchorMin.x, pmin.y + psize.y * anchorMin.y};
    Vec2 amax{pmin.x + psize.x * anchorMax.x, pmin.y + psize.y * anchorMax.y};
    // Example: a parent 800 wide from x 0, anchors 0 and 1, pivot 0.5 and sizeDelta -20 give ref
    // 400 and size 780, so at position 0 the widget spans 10 to 790.
    Vec2 ref{amin.x + (amax.x - amin.x) * pivot.x, amin.y + (amax.y - amin.y) * pivot.y};
    Vec2 size = amax - amin + sizeDelta;
    Vec3 s = t.localScale();
    UiMatrix local = UiMatrix::trs(ref + anchoredPosition(), t.localEulerAngles().z, {s.x, s.y});
    UiRect r{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    UiMatrix m = parentToCanvas * local;
    if (r == rect_ && m == toCanvas_) return false;
    rect_ = r;
    toCanvas_ = m;
    ++gen_;
    return true;
}

void RectTransform::setComputed(const UiRect& r, const UiMatrix& m, Canvas* c) {
    canvas_ = c;
    if (r == rect_ && m == toCanvas_) return;
    rect_ = r;
    toCanvas_ = m;
    ++gen_;
}

UiRect RectTransform::canvasRect() const {
    // All four corners are needed, since under rotation any of them can be the outermost.
    Vec2 c[4] = {toCanvas_.point(rect_.min()), toCanvas_.point(rect_.max()),
                 toCanvas_.point({rect_.x, rect_.y + rect_.height}), toCanvas_.point({rect_.x + rect_.width, rect_.y})};
    Vec2 lo = c[0], hi = c[0];
    for (auto& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return UiRect::fromMinMax(lo, hi);
}

UiRect RectTransform::screenRect() const {
    UiRect r = canvasRect();
    Canvas* c = canvas_.get();
    float f = c ? c->scaleFactor() : 1.0f;
    return {r.x * f, r.y * f, r.width * f, r.height * f};
}

Vec2 RectTransform::screenToLocal(Vec2 screen) const {
    Canvas* c = canvas_.get();
    float f = c ? c->scaleFactor() : 1.0f;
    return toCanvas_.inverse().point(screen / f);
}

// Tested in the rectangle's own space, so a rotated widget is hit by its true shape and not by its
// bounds.
bool RectTransform::containsScreenPoint(Vec2 screen) const { return rect_.contains(screenToLocal(screen)); }

Canvas* RectTransform::canvas() const {
    // Before the first layout, or once that canvas is gone, the parents are searched instead.
    if (Canvas* c = canvas_.get()) return c;
    return gameObject() ? gameObject()->getComponentInParent<Canvas>() : nullptr;
}

}  // namespace gr
