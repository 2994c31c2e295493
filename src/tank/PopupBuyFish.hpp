#pragma once
// Confirms buying one fish of a shop entry. Shown and hidden by its activation.
#include "platform/GameObject.hpp"

namespace gr {

class Button;
class Image;
class Text;
class ItemFish_Tank;
class MenuTank;

class PopupBuyFish : public Component {
    GR_COMPONENT(PopupBuyFish)
public:
    Ref<Image> icon;
    Ref<Text> textUnlock;
    Ref<Text> textBuy;
    Ref<ItemFish_Tank> fish_Tank;
    Ref<Button> btYes, btNo;
    Ref<MenuTank> menuTank;

    void fields(FieldVisitor& v) override;
    void start() override;

    void Show(ItemFish_Tank* item);
    void ClickYes();
    void ClickNo();
    void Hide();

    // "-1000 Coin "
    static std::string buyText(int price);
};

}  // namespace gr
