#pragma once
// The game-over screen of an ocean level: replay, the minigame, the main menu,
// share and video coins, and the skip-level popup (1000 coins for the next level).
#include "platform/GameObject.hpp"

namespace gr {

class Button;
class Text;
class Image;

class MenuGameOver : public Component {
    GR_COMPONENT(MenuGameOver)
public:
    static constexpr int skipLevelPrice = 1000;

    Ref<Button> btYes, btNo, btMenu, btShare, btVideo, btInvite;
    Ref<Text> textCoin;
    int coin = 0;  // coins announced on this screen
    Ref<GameObject> popupSkipLevel;
    Ref<Button> btYesSkipLevel, btNoSkipLevel;
    Ref<Text> textSkipLevel;  // the question of the skip popup, with the price filled in
    int type = 0;
    Ref<Image> imageTextGameOver;

    void fields(FieldVisitor& v) override;
    void start() override;

    void SetTextShare();
    void ClickYes();
    void ClickNo();
    void ClickMenu();
    void ClickShare();
    void ShareSuccess();
    void ClickVideo();
    void ClickSkipLevel();  // opens the skip popup (bound by the scene data)
    void ClickYesSkipLevel();
    void ClickNoSkipLevel();
};

}  // namespace gr
