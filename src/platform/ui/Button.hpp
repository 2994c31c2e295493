#pragma once
// A push button: a click (down and up on it) runs its onClick listeners, added
// from code (onClick.addListener / addListener) and bound in scene data
// ("onClick", "onClickMethod", "onClickArgument", see UiEvent). A button that
// is not interactable, or whose component is disabled, ignores clicks.
//
// Press feedback: addPressListener(fn) is told true on the press and false on
// the release; Button::pressFeedback(), when set, is called on every press of
// every button (the game's click sound, a punch of the scale, ...).
#include <functional>
#include <vector>

#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiEvent.hpp"

namespace gr {

class Button : public Selectable, public IPointerClickHandler {
    GR_COMPONENT(Button)
public:
    UiEvent onClick;

    void fields(FieldVisitor& v) override;
    void addListener(std::function<void()> fn) { onClick.addListener(std::move(fn)); }
    void addPressListener(std::function<void(bool down)> fn) { pressListeners_.push_back(std::move(fn)); }
    static std::function<void(Button&)>& pressFeedback();

    void onPointerClick(const PointerEventData& e) override;
    // Runs the click as a tap would (when interactable).
    void click();

protected:
    void onPressChanged(bool down) override;

private:
    std::vector<std::function<void(bool)>> pressListeners_;
};

}  // namespace gr
