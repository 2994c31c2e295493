#pragma once
// The pause popup: continue, back to the map, or the options.
#include "platform/GameObject.hpp"

namespace gr {

class Button;

class MenuPause : public Component {
    GR_COMPONENT(MenuPause)
public:
    Ref<GameObject> popupOption, popupPause;
    Ref<Button> btContinue, btBack, btOption;
    int type = 0;

    void fields(FieldVisitor& v) override;
    void start() override;
    void ClickContinue();
    void ClickBack();
    void ClickOption();
};

}  // namespace gr
