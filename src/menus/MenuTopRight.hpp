#pragma once
// The corner panel: pause button and lives counter, hidden once the level ends.
#include "platform/GameObject.hpp"

namespace gr {

class Button;
class Text;

class MenuTopRight : public Component {
    GR_COMPONENT(MenuTopRight)
public:
    Ref<Button> btPause;
    Ref<Text> textLifes;
    Ref<GameObject> pausePopUp;
    Ref<GameObject> menuRight;
    int lifes = 3;

    void fields(FieldVisitor& v) override;
    void start() override;
    void clickPause();
    Routine Begin();
    Routine Wait();

private:
    bool hiddenAtEnd_ = false;
};

}  // namespace gr
