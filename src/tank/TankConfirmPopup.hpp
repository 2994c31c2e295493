#pragma once
// What the tank's buy and sell confirmations share: a fish's icon, its price
// line, yes / no buttons and the tank menu they report to.
#include "platform/GameObject.hpp"

namespace gr {

class Button;
class Image;
class Text;
class MenuTank;

class TankConfirmPopup : public Component {
public:
    Ref<Image> icon;
    Ref<Text> textUnlock;
    Ref<Text> textBuy;
    Ref<Button> btYes, btNo;
    Ref<MenuTank> menuTank;

    void fields(FieldVisitor& v) override;
    void start() override;

    virtual void ClickYes() = 0;
    virtual void ClickNo() = 0;

protected:
    // The icon at its picture's size, halved for the big fish so it fits the panel.
    void fitIcon();
};

}  // namespace gr
