#pragma once
// The level-complete screen of an ocean level: pays the level score in coins,
// share and video bonuses, next level, the aquarium, the minigame, the
// promotion page and, after level 2, the rate popup.
#include "platform/GameObject.hpp"

namespace gr {

class Button;
class Text;

class MenuGameCompleteScript : public Component {
    GR_COMPONENT(MenuGameCompleteScript)
public:
    Ref<Button> btMore, btContinue, btMapinfo, btRate;
    Ref<Text> textCoin;
    Ref<Button> btShare, btVideo;
    Ref<GameObject> rateObj;
    Ref<Button> btRateNow, btCloseRatePopup, btRank, btInvite;
    Ref<Text> textRateContent;
    int coin = 0;  // coins announced on this screen
    int type = 0;

    void fields(FieldVisitor& v) override;
    void onEnable() override;
    void start() override;

    bool CheckLevelShowRate();
    Routine Wait();
    void SetTextShare();
    // Called once by the level controller at the win: the level score becomes coins.
    void SetCoinWin();
    void ClickContinue();
    void ClickMapinfo();
    void ClickMore();
    void ClickRate();
    void ClickShare();
    void ShareSuccess();
    void ClickVideo();
    void ShowVideoRewardSuccess();
    void ClickRateNow();
    void ClickCloseRatePopup();
    void ClickArchirment();

private:
    void announce();
};

}  // namespace gr
