#pragma once
// The tutorial overlay at the start of the first levels: pauses the level and
// shows how to play until the player closes it.
#include "platform/GameObject.hpp"

namespace gr {

class MenuTutorial : public Component {
    GR_COMPONENT(MenuTutorial)
public:
    Ref<GameObject> tutorialVideo, menuTutorial, panelControl, menuTopRight;

    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;

    void ShowTutorialVideo();
    void HideTutorialVideo();
    void HideMenuTutorial();

private:
    bool holdClock_ = false;  // from the level's start until the player first closes it
};

}  // namespace gr
