#pragma once
// One background of the map's background panel; one marker stays lit on the last one clicked.
#include "platform/GameObject.hpp"

namespace gr {

class Button;
class Image;
class Text;

class ButtonChooseScene : public Component {
    GR_COMPONENT(ButtonChooseScene)
public:
    Ref<Button> bt;
    Ref<Image> imageLock;
    Ref<Text> priceText;
    Ref<GameObject> selectImage, imageVideo;
    int index = 0;
    bool isUnlock = false;

    void fields(FieldVisitor& v) override;
    void start() override;
    void onDestroy() override;
    void Click();
};

}  // namespace gr
