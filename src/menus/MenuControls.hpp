#pragma once
// The quick control panel: pick touch, tilt or game pad; opening it pauses.
#include "platform/GameObject.hpp"

namespace gr {

class Animator;
class Button;

class MenuControls : public Component {
    GR_COMPONENT(MenuControls)
public:
    Ref<Animator> animator;
    Ref<Button> btSensor, btGamePad, btTouch, btShowHide;
    bool isShow = true;
    Color selectColor{0, 1, 0, 1};
    Color notSelectColor{1, 1, 1, 1};

    void fields(FieldVisitor& v) override;
    void start() override;
    void ShowHide();
    void SetSelectButton();
    void ClickSensor();
    void ClickGamePad();
    void ClickTouch();
    Routine CheckEndGame();
    Routine Wait();

private:
    bool hiddenAtEnd_ = false;
    void tint(Button* b, bool selected);
    void choose(int type);
};

}  // namespace gr
