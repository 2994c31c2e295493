#pragma once
// Esc (and a phone's back button, which the input layer names "Escape"): closes
// the top open popup by its own close button; with none open during play it
// presses the pause button; with the quick control panel open it closes the
// panel; elsewhere (a menu scene) it loads `backScene` when one is set.
#include <string>
#include <vector>

#include "platform/GameObject.hpp"

namespace gr {

class Button;
class MenuControls;

class BackKey : public Component {
    GR_COMPONENT(BackKey)
public:
    std::vector<Ref<GameObject>> popups;  // bottom to top: a later one opens over an earlier one
    std::vector<Ref<Button>> closeButtons;  // the button that closes each popup, by index
    Ref<Button> pauseButton;
    Ref<MenuControls> controls;
    std::string backScene;

    void fields(FieldVisitor& v) override;
    void update() override;
    void Back();
};

}  // namespace gr
