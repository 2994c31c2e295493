#pragma once
// The popup that hands over the coins of a watched video: closing it is what credits them.
#include "platform/GameObject.hpp"

namespace gr {

class Button;
class Text;

class PopupGetCoinSuccessVideo : public Component {
    GR_COMPONENT(PopupGetCoinSuccessVideo)
public:
    Ref<Button> button;
    Ref<Text> textValue;
    int value = 600;

    void fields(FieldVisitor& v) override;
    void start() override;
    void ClickClose();

private:
    bool closed_ = false;
};

}  // namespace gr
