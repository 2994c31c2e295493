/*
 * Derives one visible state from the press, selection and interactable flags and shows it on the
 * target graphic. update() polls that state every frame, so fields and CanvasGroups can be changed
 * without telling the widget. apply() acts only on a change of state, or when forced on enable and
 * disable, and either starts a tint fade that update() advances or swaps the sprite. Derived
 * widgets hear of presses through onPressChanged().
 */
#include "platform/ui/Selectable.hpp"

#include "platform/GameObject.hpp"
#include "platform/TypeOf.hpp"
#include "platform/World.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Image.hpp"

namespace gr {

void Selectable::declareSelectableFields(FieldVisitor& v) {
    v("interactable", interactable);
    v("transition", transition);
    v("targetGraphic", targetGraphic);
    v("normalColor", normalColor);
    v("pressedColor", pressedColor);
    v("selectedColor", selectedColor);
    v("disabledColor", disabledColor);
    v("colorMultiplier", colorMultiplier);
    v("fadeDuration", fadeDuration);
    v("pressedSprite", pressedSprite);
    v("disabledSprite", disabledSprite);
}

void Selectable::awake() {
    if (!targetGraphic.isSet()) targetGraphic = getComponent<Graphic>();
    // The sprite found here is what the swap returns to, so a sprite given to the image later is
    // replaced at the next state change.
    if (auto* img = dynamic_cast<Image*>(targetGraphic.get())) normalSprite_ = img->sprite;
}

void Selectable::onEnable() { apply(true); }

void Selectable::onDisable() {
    pressed_ = false;
    apply(true);
}

bool Selectable::isInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // The walk starts at the widget's own object and goes to the root; one enabled group that is
    // not interactable is enough, whatever the groups between say.
    for (GameObject* g = gameObject(); g; g = g->parent())
        for (auto& c : g->components())
            if (auto* cg = componentAs<CanvasGroup>(c.get()); cg && c->alive() && cg->enabled() && !cg->interactable)
                return false;
    return true;
}

Selectable::State Selectable::state() const {
    // The order is the priority: a widget that is held and then made non-interactable looks
    // disabled, not pressed.
    if (!isInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (selected_) return State::Selected;
    return State::Normal;
}

void Selectable::apply(bool instant) {
    // An inactive or disabled component gives its graphic the normal look; the disabled look is
    // for an active one that refuses input.
    State s = isActiveAndEnabled() ? state() : State::Normal;
    if (applied_ && s == shown_ && !instant) return;
    shown_ = s;
    applied_ = true;
    Graphic* g = targetGraphic.get();
    if (!g) return;
    if (transition == Transition::ColorTint) {
        Color c = s == State::Pressed ? pressedColor
                  : s == State::Selected ? selectedColor
                  : s == State::Disabled ? disabledColor : normalColor;
        c = {c.r * colorMultiplier, c.g * colorMultiplier, c.b * colorMultiplier, c.a * colorMultiplier};
        // Starting from the present tint lets a fade interrupted halfway turn without a jump.
        fadeFrom_ = g->tint;
        fadeTo_ = c;
        fadeT_ = instant || fadeDuration <= 0 ? 1 : 0;
        if (fadeT_ >= 1) g->tint = c;
    } else if (transition == Transition::SpriteSwap) {
        if (auto* img = dynamic_cast<Image*>(g)) {
            // A state with no sprite of its own, Selected included, falls back to the normal one.
            const SpriteRef& sp = s == State::Pressed && !pressedSprite.empty()    ? pressedSprite
                                  : s == State::Disabled && !disabledSprite.empty() ? disabledSprite
                                                                                    : normalSprite_;
            if (!sp.empty()) img->sprite = sp;
        }
    }
}

void Selectable::update() {
    apply(false);
    if (fadeT_ < 1) {
        // fadeT_ is below 1 only after a fade began with a positive fadeDuration. At 0.1 seconds
        // and dt 0.02 it takes five steps of 0.2.
        fadeT_ = std::min(1.0f, fadeT_ + world().time.unscaledDeltaTime() / fadeDuration);
        if (Graphic* g = targetGraphic.get()) g->tint = Color::lerp(fadeFrom_, fadeTo_, fadeT_);
    }
}

void Selectable::onPointerDown(const PointerEventData&) {
    if (!isInteractable()) return;
    pressed_ = true;
    apply(false);
    onPressChanged(true);
}

void Selectable::onPointerUp(const PointerEventData&) {
    // Tests the press and not isInteractable(), so a widget switched off while held still gets its
    // release.
    if (!pressed_) return;
    pressed_ = false;
    apply(false);
    onPressChanged(false);
}

}  // namespace gr
