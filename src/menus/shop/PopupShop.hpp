#pragma once
// The coin shop popup: a rewarded video for coins.
#include "platform/GameObject.hpp"

namespace gr {

class Button;

class PopupShop : public Component {
    GR_COMPONENT(PopupShop)
public:
    Ref<Button> btVideo;  // its first child carries the reward label

    void fields(FieldVisitor& v) override;
    void start() override;
    void ClickVideo();
};

}  // namespace gr
