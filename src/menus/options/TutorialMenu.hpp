#pragma once
// The tutorial scene: pages the player steps through, localized captions, and
// the language picker behind the flag button.
#include <vector>

#include "platform/GameObject.hpp"

namespace gr {

class Button;
class LocalizationManager;
class MyLanguageManager;
class Text;

class TutorialMenu : public Component {
    GR_COMPONENT(TutorialMenu)
public:
    int indexNow = 0;
    Ref<GameObject> scrollViewLanguage;
    std::vector<Ref<GameObject>> images;
    Ref<Button> nextBtn, prevBtn, backBtn, btSetLanguage, btClose;
    Ref<Text> textPlayHome, textSocialHome, textGameCenterHome, textChooseLevel, textUnlockAll, textTouchControl,
        textJoystickControl, textSensorControl, textNumberLife, textScoreGamePlay, textChooseControlButton,
        textFishAbleEat, textMermaid, textOptionGamePause, textOptionScene;
    // Keep the text the scene gives them.
    Ref<Text> textOptionHome, textMoreHome, textRateHome, textPauseButton;
    Ref<MyLanguageManager> languageManager;

    void fields(FieldVisitor& v) override;
    void start() override;
    void onDestroy() override;

    void ClickNext();
    void ClickPrev();
    void ClickBack();
    void ShowImage();
    void SetLanguage(int index);
    void refresh(LocalizationManager& m);

private:
    int subscription_ = 0;
};

}  // namespace gr
