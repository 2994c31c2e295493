#pragma once
// The interface of a minigame level: the restart countdown once the water runs,
// the hint button, and the end screen that counts up the reward, credits it and
// moves the stored level on.
#include <vector>

#include "platform/GameObject.hpp"

namespace gr {

class Button;
class Text;

class MenuMinigame : public Component {
    GR_COMPONENT(MenuMinigame)
public:
    static constexpr float reloadAfter = 8.0f;  // seconds of pouring before the countdown shows
    static constexpr float endScreenDelay = 0.95f;
    static constexpr float countUpSeconds = 3.0f;
    static constexpr float loadDelay = 0.5f;

    Ref<Button> btNext, btHome, btHint, btRePlay;
    Ref<GameObject> objCoin;
    Ref<Text> textCoin, textCountReLoad;
    int coin = 0;
    int maxCoin = 200;
    int level = 0;
    Ref<GameObject> popupEnd;
    Ref<GameObject> soundCoin, soundFirework;
    Ref<GameObject> objReLoad;
    std::vector<Ref<GameObject>> Hint;
    int time = 3;
    bool endGame = false;

    void fields(FieldVisitor& v) override;
    void start() override;

    void OnDropWater();
    void OnCompleteLevelMinimgame();
    void OnShowUIEndMinigame(int coins);
    void ShowUIEndGame();
    void ShowPopupRate();
    void ShowPopupShare();

    void ClickNext();
    void ClickHome();
    void ClickRePlay();
    void ClickHint();
    void ClickShare();

private:
    Routine countdown();
    Routine loadAfter(std::string scene);
    void openPopup(const char* resource);
    bool countdownRunning_ = false;
};

}  // namespace gr
