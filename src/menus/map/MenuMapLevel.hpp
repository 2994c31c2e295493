/*
 * Declares the menu component: its scene references, the popup texts that a language change can
 * replace, and the handlers that buttons call.
 */
#pragma once
// The level map's menu: coin balance, unlock-next-level popup, coin video, shop,
// share label and the background-choice panel.
#include <string>

#include "platform/GameObject.hpp"

namespace gr {

class Button;
class LocalizationManager;
class Text;

class MenuMapLevel : public Component {
    GR_COMPONENT(MenuMapLevel)
public:
    Ref<Text> textYourCoin, textCoinVideo, textCoinShareFace;
    Ref<GameObject> popupUnlock;
    Ref<Text> textPopupUnlock, textButtonUnlock;
    Ref<Button> btUnlockNextLevel, btShare, btVideo;
    // Not owned; null until start points it at the shared manager, which is why onDestroy tests
    // it.
    LocalizationManager* languageManager = nullptr;
    // This text and the next two are defaults, used until OnChangeLanguage gets a non-empty
    // replacement.
    std::string notEnoughCoin = "Not enough coins!";
    std::string unlockLevelText = "Unlock the next level for 1000 coins?";
    std::string textUnlockButton = "Unlock";
    Ref<GameObject> PanelChooseScene;
    Ref<Button> btNextChooseScene, btBackChooseScene;

    void fields(FieldVisitor& v) override;
    void start() override;
    void onDestroy() override;

    void UpdateTextCoin();
    void OnChangeLanguage();
    void ShowPopupUnlock();
    void ClosePopupUnlock();
    void UnlockNextLevel();
    void ClickVideo();
    void ClickShowShop();
    void ClickShareFace();
    void ClickNextChooseScene();
    void ClickBackChooseScene();
    void ClickScene(int index);

private:
    // Handle returned by subscribe; 0 means there is nothing to unsubscribe.
    int subscription_ = 0;
};

}  // namespace gr
