#pragma once
// Confirms selling a tapped tank fish back for its full price. Always active;
// open at scale 1, closed at scale 0.
#include <string>

#include "tank/TankConfirmPopup.hpp"

namespace gr {

class FishInTank;

class PopupSellFish : public TankConfirmPopup {
    GR_COMPONENT(PopupSellFish)
public:
    Ref<FishInTank> fish_Tank;
    bool showed = false;

    void fields(FieldVisitor& v) override;
    void start() override;

    void OnClickFishTank(FishInTank* fish);
    void ClickYes() override;
    void ClickNo() override;
    void Hide();

    // "+1000 Coin"
    static std::string sellText(int price);
};

}  // namespace gr
