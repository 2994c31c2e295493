#pragma once
// The first-run screen: on the very first start it waits for its play button
// (which pops in after 3 s and then pulses); every later start goes straight on
// to the main menu.
#include "platform/GameObject.hpp"

namespace gr {

class Button;

class MenuAge : public Component {
    GR_COMPONENT(MenuAge)
public:
    Ref<Button> btPlay;

    void fields(FieldVisitor& v) override;
    void start() override;
    void ShowPlay();
};

}  // namespace gr
