#pragma once
// A house-ad entry: an app's name and a button that opens its link.
#include <string>

#include "platform/GameObject.hpp"

namespace gr {

class Button;
class Text;

class BannerItems : public Component {
    GR_COMPONENT(BannerItems)
public:
    std::string linkGame;
    std::string nameGame;
    Ref<Button> bt;
    Ref<Text> textNameGame;

    void fields(FieldVisitor& v) override;
    void start() override;
    void ClickBt();
};

}  // namespace gr
