/*
 * Turns a pointer click or a direct call into the click event, and reports press changes first to
 * the button's own listeners, then to one hook shared by all buttons.
 */
#include "platform/ui/Button.hpp"

#include "platform/GameObject.hpp"
#include "platform/Registry.hpp"

namespace gr {

GR_REGISTER_COMPONENT(Button);

void Button::fields(FieldVisitor& v) {
    declareSelectableFields(v);
    onClick.declare(v, "onClick", "onClickMethod", "onClickArgument");
}

std::function<void(Button&)>& Button::pressFeedback() {
    static std::function<void(Button&)> hook;
    return hook;
}

void Button::onPointerClick(const PointerEventData&) { click(); }

void Button::click() {
    if (!isInteractable()) return;
    onClick.invoke(gameObject() ? "button " + gameObject()->path() : std::string("a button"));
}

void Button::onPressChanged(bool down) {
    std::string who = gameObject() ? "button " + gameObject()->path() : std::string("a button");
    // Walks a copy, because a listener that adds another would otherwise grow the vector under the
    // loop.
    auto listeners = pressListeners_;
    for (auto& fn : listeners) runGuarded([&] { fn(down); }, who);
    if (down && pressFeedback()) runGuarded([&] { pressFeedback()(*this); }, who);
}

}  // namespace gr
