#pragma once
// Confirms buying one fish of a shop entry. Shown and hidden by its activation.
#include "tank/TankConfirmPopup.hpp"

namespace gr {

class ItemFish_Tank;

class PopupBuyFish : public TankConfirmPopup {
    GR_COMPONENT(PopupBuyFish)
public:
    Ref<ItemFish_Tank> fish_Tank;

    void fields(FieldVisitor& v) override;

    void Show(ItemFish_Tank* item);
    void ClickYes() override;
    void ClickNo() override;
    void Hide();

    // "-1000 Coin "
    static std::string buyText(int price);
};

}  // namespace gr
