#pragma once
// The home button of the minigame's level-select screen.
#include "platform/GameObject.hpp"

namespace gr {

class MenuLevelMinigame : public Component {
    GR_COMPONENT(MenuLevelMinigame)
public:
    void ClickHome();
};

}  // namespace gr
