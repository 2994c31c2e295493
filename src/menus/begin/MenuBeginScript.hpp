#pragma once
// The main menu "Begin": the way into every mode, the language flag, the share
// popup, the daily gift, and the fit of the background to wide screens.
#include "platform/Device.hpp"
#include "platform/GameObject.hpp"

namespace gr {

class Button;

class MenuBeginScript : public Component {
    GR_COMPONENT(MenuBeginScript)
public:
    static constexpr float designRatio = 1.7777778f;  // the menu is drawn for 16:9

    Ref<Button> btSetLanguage, btCloseLanguage;
    Ref<GameObject> scrollLanguage, popupShareFace, Bg, MyAds;
    Ref<Button> btLeaderboard, btArchiment;
    SystemLanguage myLanguage = SystemLanguage::English;
    int numberButton = 0;
    bool deleteall = false;
    Ref<Button> btShareFace;

    void fields(FieldVisitor& v) override;
    void start() override;

    void PlayGame();
    void ClickTank();
    void Tutorial();
    void ClickOption();
    void ClickMore();
    void ClickRate();
    void ShareFace();
    void ClickClosePopupShareFace();
    void ClickPolicy();
    void ClickArchiment();
    void ClickBtSetLanguage();
    void ClickCloseSetLanguage();
    void ClickLeaderboard() {}
    void ClickRank() {}
    void ClickInviteFace() {}
    void ClickGameCenter() {}
    // A flag of the language picker: store and apply that language.

    // Background and house-ad area for a screen of ratio width / height.
    void FitScreen(float ratio);

private:
    void showFlag();
};

}  // namespace gr
