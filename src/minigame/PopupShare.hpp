#pragma once
// The popup after some minigame wins that offers to share the game; closing destroys it.
#include "platform/GameObject.hpp"

namespace gr {

class Button;

class PopupShare : public Component {
    GR_COMPONENT(PopupShare)
public:
    Ref<Button> btShare, btClose;

    void fields(FieldVisitor& v) override;
    void start() override;

    void ClickShare();
    void ClickClose();
};

}  // namespace gr
