#pragma once
// One level button of the map: opens its level once "level" has reached it, else shows the lock.
#include "platform/GameObject.hpp"

namespace gr {

class Button;
class Text;

class MapLoading1 : public Component {
    GR_COMPONENT(MapLoading1)
public:
    int level = 1;
    Ref<GameObject> btUnCheck;    // lock overlay
    Ref<GameObject> loadingLevel;
    Ref<Text> textLevel;
    Ref<Button> button;
    Ref<GameObject> currentMark;  // optional: lit on the newest playable level

    void fields(FieldVisitor& v) override;
    void start() override;
    void ClickButton();
    void ShowPopupUnlock();
    void clickBack();
};

}  // namespace gr
