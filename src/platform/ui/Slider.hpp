#pragma once
// A slider: a value between minValue and maxValue, shown by a fill rectangle
// (stretched from the start to the value) and a handle (anchored at the value),
// both children whose anchors the slider sets. Pressing or dragging on the
// slider moves the value to the pointer. Code may set `value` directly (shown
// on the next layout, no notification) or call setValue() (notifies).
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiEvent.hpp"
#include "platform/ui/UiSystem.hpp"

namespace gr {

class RectTransform;

enum class SliderDirection : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public IDragHandler, public IUiLayoutHook {
    GR_COMPONENT(Slider)
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiValueEvent<float> onValueChanged;  // "onValueChanged", "onValueChangedMethod", "onValueChangedArgument"

    void fields(FieldVisitor& v) override;
    void setValue(float v);                 // clamps, rounds, notifies when it changed
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * t); }

    void onPointerDown(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    bool useDragThreshold() const override { return false; }
    void layoutChildren(RectTransform& self) override;

private:
    float clampValue(float v) const;
    void setFromPointer(Vec2 screen);
};

}  // namespace gr
