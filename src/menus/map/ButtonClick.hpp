#pragma once
// Press feedback for any button: a short punch of its scale and the button sound.
#include "platform/GameObject.hpp"

namespace gr {

class Button;

class ButtonClick : public Component {
    GR_COMPONENT(ButtonClick)
public:
    Ref<Button> bt;

    void start() override;
    void Click();
};

}  // namespace gr
