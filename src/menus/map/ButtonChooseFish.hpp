#pragma once
// One fish on the fish-choice popup: "Play" when owned, else its price and a lock.
#include "platform/GameObject.hpp"

namespace gr {

class Button;
class Image;
class Text;

class ButtonChooseFish : public Component {
    GR_COMPONENT(ButtonChooseFish)
public:
    Ref<Button> bt;
    Ref<Text> priceText;
    Ref<Image> lockImage;
    int index = 0;

    void fields(FieldVisitor& v) override;
    void start() override;
    void onEnable() override;
    void Show();
    void Click();
};

}  // namespace gr
