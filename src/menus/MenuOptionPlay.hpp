/*
 * Declares a component with public click handlers that change stored settings, and private helpers
 * that redraw the matching buttons.
 */
#pragma once
// The in-level options popup: control type, music and effects switches.
#include "platform/GameObject.hpp"

namespace gr {

class Button;

class MenuOptionPlay : public Component {
    GR_COMPONENT(MenuOptionPlay)
public:
    Ref<Button> back, btTouch, btGamepad, btMusicBg, btSoundFx, btSensor;
    Ref<GameObject> optionPanel;
    // openSprite marks the chosen control or a switch that is on; closeSprite marks the others.
    SpriteRef closeSprite, openSprite;

    void fields(FieldVisitor& v) override;
    void start() override;
    void SetBegin();
    void ClickTouch();
    void ClickSensor();
    void ClickGamepad();
    void ClickMusicBg();
    void ClickSoundFx();
    void ClickBack();
    void ClickBackMenu();

private:
    void showControl(int type);
    void look(Button* b, bool open);
    void chooseControl(int type);
};

}  // namespace gr
