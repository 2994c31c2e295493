#pragma once
// The on-screen stick: a base image with a knob child (`handle`). Touching or
// dragging within the base moves the knob and sets the input axes
// "Horizontal" and "Vertical" (-1..1, up positive) through Input::setAxis. When
// not touched, a physical gamepad's left stick and the keyboard (arrow keys or
// WASD) drive the same axes and the knob; when those let go the axes go to 0
// once, and an idle stick then leaves them to others (an input script's axis).
// Releasing the touch, or hiding the stick, sets them to 0.
#include <string>

#include "platform/Component.hpp"
#include "platform/Object.hpp"
#include "platform/ui/PointerEvents.hpp"

namespace gr {

class RectTransform;

class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
    GR_COMPONENT(Joystick)
public:
    Ref<RectTransform> handle;
    float handleRange = 1;   // how far the knob travels, in base radii
    float deadZone = 0;      // |direction| below this reads 0
    int axisOptions = 0;     // 0 both, 1 horizontal only, 2 vertical only
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    bool useKeyboard = true;
    bool useGamepad = true;

    void fields(FieldVisitor& v) override;
    void update() override;
    void onDisable() override;

    Vec2 direction() const { return direction_; }
    float Horizontal() const { return direction_.x; }
    float Vertical() const { return direction_.y; }
    bool isTouched() const { return touchId_ >= 0; }

    void onPointerDown(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    bool useDragThreshold() const override { return false; }
    void onPointerUp(const PointerEventData& e) override;

private:
    void setFromScreen(Vec2 screen);
    void set(Vec2 dir);
    Vec2 fromDevices() const;

    Vec2 direction_{};
    int touchId_ = -1;
};

}  // namespace gr
