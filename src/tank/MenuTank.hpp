#pragma once
// The aquarium's controller: the coin counter, the shop panel and its popups,
// the first-visit tutorial, and the ways out (map, minigame).
#include "platform/GameObject.hpp"
#include "platform/tween/Tween.hpp"

namespace gr {

class Button;
class Text;
class ItemFish_Tank;

class MenuTank : public Component {
    GR_COMPONENT(MenuTank)
public:
    Ref<GameObject> shopUI;
    Ref<GameObject> popupBuy;
    Ref<GameObject> popupSell;
    Ref<GameObject> popupNotEnoughCoin;
    Ref<GameObject> popupTutorial;
    Ref<Button> btShop, btPlay, btPlayMini, btCloseShop, btClosePopupNotEnoughCoin, btPlayNotEnough, btVideoNotEnough;
    Ref<Text> textCoin;
    Ref<GameObject> audioCoin;
    int coin = 0;
    int coinNow = 0;

    void fields(FieldVisitor& v) override;
    void start() override;

    void ClickShop();
    void ClickCloseShop();
    void ClosePopupNotEnough();
    void OnShowPopupNotEnoughCoin();
    void ClickPlay();
    void ClickPlayMinigame();
    void ClickVideoNotEnough();
    void OnClickItemFishInTank(ItemFish_Tank* item);
    void OnUpdateCoins();
    void HideObject(GameObject* object);
    void ShowObj(GameObject* object);

    // The stored minigame level, put back to 1 when it is outside 1–100.
    static int minigameLevel(World& world);

private:
    void showCoin(int value);
    Tween counting_;
};

}  // namespace gr
