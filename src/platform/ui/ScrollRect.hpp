#pragma once
// A scroll view: dragging moves `content` inside `viewport` (its own rectangle
// when unset; give the viewport a RectMask to clip). Only the enabled axes move.
// Clamped (movementType 2, the default) keeps the content covering the
// viewport; elastic (1) lets it go past the edges while dragged and springs it
// back; unrestricted (0) does neither. After a release the content glides on
// (inertia) and slows down by decelerationRate per second. Unscaled time: it
// scrolls while the game is paused.
#include "platform/Component.hpp"
#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/UiSystem.hpp"

namespace gr {

class RectTransform;

class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    GR_COMPONENT(ScrollRect)
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    int movementType = 2;  // 0 unrestricted, 1 elastic, 2 clamped
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;

    void fields(FieldVisitor& v) override;
    void update() override;
    void onDisable() override;

    void onPointerDown(const PointerEventData& e) override;
    void onBeginDrag(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void onEndDrag(const PointerEventData& e) override;

    Vec2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }
    // 0 at the bottom (left), 1 at the top (right) of the scroll range.
    float verticalNormalizedPosition();
    void setVerticalNormalizedPosition(float t);
    float horizontalNormalizedPosition();
    void setHorizontalNormalizedPosition(float t);

    // How far the content must move (canvas units, viewport space) to sit inside the limits.
    Vec2 overshoot();

private:
    RectTransform* view();
    void bounds(UiRect& viewRect, UiRect& contentRect);
    void moveContent(Vec2 delta);

    bool dragging_ = false;
    Vec2 velocity_{};
    Vec2 lastDragDelta_{};
    float lastDragTime_ = 0;
};

}  // namespace gr
