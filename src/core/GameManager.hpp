#pragma once
// The level controller of an ocean level, on the scene object "Scripts": level
// set-up, the end check five times a second, and the win and lose sequences.
#include <string>

#include "platform/GameObject.hpp"

namespace gr {

class LocalizationManager;
class HealthScript;

class GameManager : public Component {
    GR_COMPONENT(GameManager)
public:
    bool isInTank = false;
    int level = 1;
    bool isWin = false;
    bool endGame = false;
    int maxScores = 0;
    Ref<GameObject> popUpGameOver;
    Ref<GameObject> popupShowAdGetLife;
    Ref<GameObject> popUpGameComplete;
    Ref<GameObject> tienCa;
    Ref<GameObject> myAds;
    bool isTienCa = false;
    bool upLevel = false;
    int numberGetLife = 2;
    int maxLevel = 40;
    std::string rateText = "If you enjoy using this game, please rate for us. Thanks for your support!";
    std::string rateUrl;
    float sizeDefault = 1.0f;
    float screenRatio = 0;
    float targetRatio = 1.7791667f;

    GameManager();
    void fields(FieldVisitor& v) override;
    void start() override;

    // The scene's controller: the one on "Scripts", else the only one.
    static GameManager* find(World& world);

    void Check();
    Routine BeginCheckEndGame();
    Routine Wait();
    void ShowPopupWin();
    void AddEffectWin();
    void ShowAds();
    bool IsLevelShowRatePopup();
    Routine ShowPopupComplete();
    void ShowScoreWin();
    void ShowMyAds();
    void SetScoreEndGame();
    void ShowGameOver();
    void ShowMyAdsLose();
    void AddLife();
    void SetLanguage(int index);
    void OnChangeLanguage(LocalizationManager& thisLanguageManager);
    void AddBgs();

private:
    void win();
    void lose();
    bool mermaidArrived();
    HealthScript* player() const;
};

}  // namespace gr
