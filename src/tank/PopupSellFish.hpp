#pragma once
// Confirms selling a tapped tank fish back for its full price. Always active;
// open at scale 1, closed at scale 0.
#include <string>

#include "platform/GameObject.hpp"

namespace gr {

class Button;
class Image;
class Text;
class FishInTank;
class MenuTank;

class PopupSellFish : public Component {
    GR_COMPONENT(PopupSellFish)
public:
    Ref<Image> icon;
    Ref<Text> textUnlock;
    Ref<Text> textBuy;
    Ref<FishInTank> fish_Tank;
    Ref<Button> btYes, btNo;
    Ref<MenuTank> menuTank;
    bool showed = false;

    void fields(FieldVisitor& v) override;
    void start() override;

    void OnClickFishTank(FishInTank* fish);
    void ClickYes();
    void ClickNo();
    void Hide();

    // "+1000 Coin"
    static std::string sellText(int price);
};

}  // namespace gr
