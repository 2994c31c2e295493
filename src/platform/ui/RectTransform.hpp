#pragma once
// The rectangle of a user-interface object inside its parent's rectangle.
//
// The anchors are fractions of the parent rectangle (0,0 bottom left, 1,1 top
// right); anchorMin == anchorMax pins the widget to a point, different values
// stretch it. The object's Transform local position IS the anchored position:
// the offset of the pivot from the anchor reference point (the anchors' box
// interpolated at the pivot). So code or an animation that moves the Transform
// moves the widget, and the local scale scales it about its pivot (z rotation
// turns it). Canvas units, y up.
//
//   size      = parent size * (anchorMax - anchorMin) + sizeDelta
//   offsetMin = corner (lower left)  - anchorMin corner = position - sizeDelta * pivot
//   offsetMax = corner (upper right) - anchorMax corner = position + sizeDelta * (1 - pivot)
//
// Scene data may give sizeDelta with a position, or offsetMin/offsetMax (which
// win when both are given); the three are kept in step.
#include "platform/Component.hpp"
#include "platform/Object.hpp"
#include "platform/ui/UiGeometry.hpp"

namespace gr {

class Canvas;

class RectTransform : public Component {
    GR_COMPONENT(RectTransform)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 offsetMin{-50, -50};
    Vec2 offsetMax{50, 50};

    void fields(FieldVisitor& v) override;
    void awake() override { reconcile(); }

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    void setSizeDelta(Vec2 s);
    void setOffsetMin(Vec2 o);
    void setOffsetMax(Vec2 o);
    void setAnchors(Vec2 min, Vec2 max);
    // Both anchors at p, sized w x h, pivot at the centre unless given.
    void place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotAt = {0.5f, 0.5f});
    // Anchors (0,0)-(1,1) with both offsets 0: covers the parent exactly.
    void stretchToParent();

    // --- results of the last layout pass (see UiSystem) ---
    // The rectangle in its own space: the pivot is at (0, 0).
    UiRect rect() const { return rect_; }
    // From the rectangle's own space to the canvas (canvas units, origin bottom left).
    const UiMatrix& toCanvas() const { return toCanvas_; }
    // Axis-aligned bounds in canvas units.
    UiRect canvasRect() const;
    // Axis-aligned bounds in screen pixels (origin bottom left), through its canvas.
    UiRect screenRect() const;
    // Whether a screen point (pixels, bottom left) lies inside the rectangle.
    bool containsScreenPoint(Vec2 screen) const;
    // A screen point in the rectangle's own space (pivot at 0,0).
    Vec2 screenToLocal(Vec2 screen) const;
    Canvas* canvas() const;

    // Keeps offsetMin/offsetMax and sizeDelta/position consistent (offsets given
    // by data or code since the last call win). Called by every setter and by layout.
    void reconcile();
    // Layout pass, engine side: recomputes when an input changed; returns true when
    // the result changed (children must follow). parentGen identifies the parent's result.
    bool layout(const UiRect& parentRect, const UiMatrix& parentToCanvas, unsigned parentGen, Canvas* canvas);
    unsigned generation() const { return gen_; }
    void setComputed(const UiRect& r, const UiMatrix& m, Canvas* c);  // the canvas root

private:
    Vec2 lastOffMin_{-50, -50}, lastOffMax_{50, 50};
    // inputs of the last layout
    Vec2 inAnchorMin_{-1, -1}, inAnchorMax_, inPivot_, inSize_;
    UiRect inParent_;
    unsigned long long inVersion_ = 0;
    unsigned inParentGen_ = ~0u;
    Ref<Canvas> canvas_;
    UiRect rect_;
    UiMatrix toCanvas_;
    unsigned gen_ = 1;
};

}  // namespace gr
