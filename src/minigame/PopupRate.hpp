#pragma once
// The popup after some minigame wins that asks for a rating in the store; closing destroys it.
#include "platform/GameObject.hpp"

namespace gr {

class Button;

class PopupRate : public Component {
    GR_COMPONENT(PopupRate)
public:
    Ref<Button> btRate, btClose;

    void fields(FieldVisitor& v) override;
    void start() override;

    void ClickRate();
    void ClickClose();
};

}  // namespace gr
