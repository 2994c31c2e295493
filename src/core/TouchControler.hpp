#pragma once
// A drag-direction controller with an on-screen readout. Its object is a widget
// under the canvas: the pointer handlers take presses and drags on it, and each
// frame the first touch steers the object by its smoothed drag direction.
#include "platform/GameObject.hpp"
#include "platform/ui/PointerEvents.hpp"

namespace gr {

class Text;

class TouchControler : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
    GR_COMPONENT(TouchControler)
public:
    float smoothing = 0.1f;
    Ref<Text> tekst;
    Vec3 origin, direction, smoothDirection;

    void fields(FieldVisitor& v) override;
    void start() override { direction = {}; }
    void update() override;
    void OnPointerDown(Vec2 position);
    void OnDrag(Vec2 position);
    void OnPointerUp(Vec2 position);
    Vec2 GetDirection();

    // The pointer interfaces, in screen pixels.
    void onPointerDown(const PointerEventData& e) override { OnPointerDown(e.position); }
    void onDrag(const PointerEventData& e) override { OnDrag(e.position); }
    bool useDragThreshold() const override { return false; }
    void onPointerUp(const PointerEventData& e) override { OnPointerUp(e.position); }

private:
    void show(const std::string& s);
};

}  // namespace gr
