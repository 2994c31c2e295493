#pragma once
// Base of the widgets the player presses (Button, Slider, Dropdown): whether it
// takes input, and how its target graphic shows normal / pressed / selected /
// disabled: a colour tint multiplied into the graphic (transition 1, fading on
// unscaled time so it works while the game is paused) or a sprite swap
// (transition 2). A disabled component takes no input at all; interactable
// false keeps it visible in its disabled look and ignores presses.
#include "platform/Component.hpp"
#include "platform/Object.hpp"
#include "platform/ui/PointerEvents.hpp"

namespace gr {

class Graphic;

enum class Transition : int { None = 0, ColorTint = 1, SpriteSwap = 2 };

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
    GR_COMPONENT(Selectable)
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;  // default: the Graphic on the same object
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    SpriteRef pressedSprite;   // sprite swap
    SpriteRef disabledSprite;

    void fields(FieldVisitor& v) override { declareSelectableFields(v); }
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    // interactable, enabled and active, and no CanvasGroup above says otherwise.
    bool isInteractable() const;
    void setInteractable(bool on) { interactable = on; }
    bool isPressed() const { return pressed_; }
    bool isSelected() const { return selected_; }
    void setSelectedState(bool on) { selected_ = on; }

    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;

protected:
    void declareSelectableFields(FieldVisitor& v);
    // The press state changed (down on the widget / released or given up).
    virtual void onPressChanged(bool /*down*/) {}

private:
    enum class State { Normal, Pressed, Selected, Disabled };
    State state() const;
    void apply(bool instant);

    bool pressed_ = false;
    bool selected_ = false;
    State shown_ = State::Normal;
    bool applied_ = false;
    SpriteRef normalSprite_;
    Color fadeFrom_{1, 1, 1, 1}, fadeTo_{1, 1, 1, 1};
    float fadeT_ = 1;
};

}  // namespace gr
