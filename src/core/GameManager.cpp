/*
 * Runs a level from its set-up to its end. start() prepares language, sound and background, then
 * two routines that restart each other poll Check(), which compares the player's score and lives
 * with the limits and calls win() or lose(). A win saves progress and pays out at once, while the
 * banner, the ad and the complete screen follow on timers. A loss offers a continue while any are
 * left, otherwise game over. endGame is the shared flag: it stops fish movement elsewhere and
 * further results here, and AddLife() clears it.
 */
#include "core/GameManager.hpp"

#include "ads/ShowAdsManager.hpp"
#include "content/TienCaScript.hpp"
#include "core/Backgrounds.hpp"
#include "core/HealthScript.hpp"
#include "core/Language.hpp"
#include "core/MyConstan.hpp"
#include "core/SettingGame.hpp"
#include "menus/SoundEffectsHelper.hpp"
#include "menus/endscreens/MenuGameCompleteScript.hpp"
#include "menus/SoundScript.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/DateTime.hpp"
#include "platform/Log.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/i18n/LocalizationManager.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Text.hpp"

namespace gr {

namespace {
void showAdsFull() {
    if (ShowAdsManager* ads = ShowAdsManager::instance.get()) ads->ShowAdsFull();
}
}  // namespace

GameManager::GameManager() : rateUrl(MyConstan::linkRate) {}

void GameManager::fields(FieldVisitor& v) {
    v("isInTank", isInTank);
    v("level", level);
    v("isWin", isWin);
    v("endGame", endGame);
    v("maxScores", maxScores);
    v("popUpGameOver", popUpGameOver);
    v("popupShowAdGetLife", popupShowAdGetLife);
    v("popUpGameComplete", popUpGameComplete);
    v("tienCa", tienCa);
    v("myAds", myAds);
    v("isTienCa", isTienCa);
    v("upLevel", upLevel);
    v("numberGetLife", numberGetLife);
    v("maxLevel", maxLevel);
    v("rateText", rateText);
    v("rateUrl", rateUrl);
    v("sizeDefault", sizeDefault);
    v("screenRatio", screenRatio);
    v("targetRatio", targetRatio);
}

GameManager* GameManager::find(World& world) {
    // The manager on "Scripts" is preferred over any other in the scene; the result can be null.
    if (GameObject* s = world.find("Scripts"))
        if (auto* gm = s->getComponent<GameManager>()) return gm;
    return world.findObjectOfType<GameManager>();
}

HealthScript* GameManager::player() const {
    GameObject* p = world().findWithTag(MyConstan::TagPlayer);
    return p ? p->getComponent<HealthScript>() : nullptr;
}

void GameManager::start() {
    // The fields hold half the real limits: a maxScores of 500 means a win at 1000. The doubling
    // is in place, so start() must run once.
    maxScores *= 2;
    maxLevel *= 2;

    // Subscribed before the language is applied, so that a change notice sent by SetLanguage() is
    // not missed.
    LocalizationManager::instance().subscribe(this, [this](LocalizationManager& m) { OnChangeLanguage(m); });
    SetLanguage(world().store.getInt(MyConstan::Key_Language));

    if (GameObject* sounds = world().find("Sounds"))
        if (auto* s = sounds->getComponent<SoundScript>()) s->SetBeginSound();

    startRoutine("BeginCheckEndGame", BeginCheckEndGame());

    Vec2 screen = world().input.screenSize();
    screenRatio = screen.y > 0 ? float(int(screen.x)) / float(int(screen.y)) : 1.0f;
    targetRatio = 1.7791667f;
    if (GameObject* bg = world().find("BachGround"))
        bg->transform().setLocalScale({screenRatio / 1.7791667f * sizeDefault, 1, 1});

    // A camera size from 4 to 5 inclusive leaves scaleWold as it was.
    if (Camera* cam = Camera::main(); cam && SettingGame::instance) {
        if (cam->orthographicSize > 5) SettingGame::instance->scaleWold = 1.0f;
        else if (cam->orthographicSize < 4) SettingGame::instance->scaleWold = 0.7f;
    }
    AddBgs();
}

// This and Wait() each pause 0.1 s and start the other, so Check() runs about every 0.2 s. They go
// on after the level has ended, and that lets AddLife() reopen it by clearing endGame.
Routine GameManager::BeginCheckEndGame() {
    co_await seconds(0.1f);
    startRoutine("Wait", Wait());
}

Routine GameManager::Wait() {
    co_await seconds(0.1f);
    Check();
    startRoutine("BeginCheckEndGame", BeginCheckEndGame());
}

bool GameManager::mermaidArrived() {
    if (!tienCa) return true;  // she already swam off: the run is over
    auto* t = tienCa->getComponent<TienCaScript>();
    // Without the script there is no maxX to wait for, so the win is not held up.
    if (!t) return true;
    // Arrival counts one unit early: with a maxX of 8, from x = 7.
    return tienCa->transform().position().x >= t->maxX - 1;
}

void GameManager::Check() {
    HealthScript* p = player();
    if (!p) return;
    // With the score reached and two lives or fewer the win is immediate, even at zero lives,
    // since this is tested before the loss. With exactly three lives tienCa swims across first.
    if (p->scores >= maxScores && p->lifes <= 2 && !endGame) {
        win();
    } else if (p->scores >= maxScores && p->lifes == 3 && !endGame) {
        if (tienCa) tienCa->setActive(true);
        isTienCa = true;
        if (mermaidArrived()) win();
    }
    // isTienCa stays set, so the win still comes on her arrival if the score and lives no longer
    // fit the branches above. A win just made there has set endGame and is not repeated.
    if (isTienCa && !endGame && mermaidArrived()) win();
    if (p->lifes > 0 || endGame) return;
    lose();
}

void GameManager::win() {
    ShowPopupWin();
    HealthScript* p = player();
    Store& store = world().store;
    // The score is added while endGame is still false, so the flag has to be set after this.
    if (p && !endGame) store.setInt(MyConstan::Key_Score, store.getInt(MyConstan::Key_Score) + p->scores);
    if (store.getInt(MyConstan::KeyLevel) < maxLevel && !upLevel) {
        // Progress moves only when the newest opened level is won: with 4 stored, winning level 4
        // stores 5 and replaying level 3 changes nothing. upLevel prevents a second step.
        if (store.getInt(MyConstan::KeyLevel) == level) {
            upLevel = true;
            store.setInt(MyConstan::KeyLevel, store.getInt(MyConstan::KeyLevel) + 1);
        }
    }
    endGame = true;
    SetScoreEndGame();
}

void GameManager::lose() {
    if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeGameLoseSound();
    // numberGetLife is the number of continues left: at 1 the offer is shown and 0 remain, at 0
    // the level goes to game over.
    if (numberGetLife - 1 >= 0) {
        numberGetLife -= 1;
        if (popupShowAdGetLife) popupShowAdGetLife->setActive(true);
        if (GameObject* menu = world().find("Menu"))
            Methods::call(menu->getComponent("MenuShowPopupVideoAd"), "Close");
        return;
    }
    ShowGameOver();
}

void GameManager::ShowPopupWin() {
    if (GameObject* banner = world().find("WinPopup")) {
        if (auto* a = banner->getComponent<Animator>()) a->setBool("show", true);
        if (GameObject* fx = world().instantiateResource("Praticles/effectPopupWin")) {
            fx->setParent(banner, true);
            // Set after parenting, so that zero means the banner's own centre and not the world's.
            fx->transform().setLocalPosition({0, 0, 0});
        }
    }
    if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeGameWinSound();
    AddEffectWin();
    // The banner stays up for these 3 seconds plus the 0.2 in ShowPopupComplete(), which hides it.
    invoke("ShowAds", 3.0f, [this] { ShowAds(); });
}

void GameManager::AddEffectWin() {
    int n = world().random.range(1, 8);
    if (GameObject* t = world().loadResource("Praticles/EffectWin" + std::to_string(n)))
        world().instantiate(t, Vec3{0, 0, -7});
}

void GameManager::ShowAds() {
    // The ad is skipped on the rate-popup levels; the complete screen follows either way.
    if (!IsLevelShowRatePopup()) showAdsFull();
    startRoutine("ShowPopupComplete", ShowPopupComplete());
}

bool GameManager::IsLevelShowRatePopup() {
    GameObject* scripts = world().find("Scripts");
    auto* gm = scripts ? scripts->getComponent<GameManager>() : this;
    if (!gm) gm = this;
    DateTime today = DateTime::now();
    // In this one month no level counts as a rate-popup level, so ShowAds() shows its ad on levels
    // 2 and 4 as well.
    if (today.year == 2021 && today.month == 8) return false;
    return gm->level == 4 || gm->level == 2;
}

Routine GameManager::ShowPopupComplete() {
    co_await seconds(0.2f);
    if (popUpGameComplete) {
        popUpGameComplete->setActive(true);
        if (auto* a = popUpGameComplete->getComponent<Animator>()) a->setBool("show", true);
    }
    if (GameObject* banner = world().find("WinPopup")) banner->setActive(false);
    ShowMyAds();
    ShowScoreWin();
    // win() has already raised the stored level, so a first win of level 4 reads 5 here and opens
    // the gift.
    int stored = world().store.getInt(MyConstan::KeyLevel);
    if (stored == 5 || stored == 10 || stored == 15 || stored == 25 || stored == 30)
        if (SettingGame::instance) SettingGame::instance->OpenPopupGift();
}

void GameManager::ShowScoreWin() {
    GameObject* panel = world().instantiateResource("UI/PanelYourScoreWin");
    if (!panel) return;
    GameObject* canvas = world().find("Canvas");
    if (canvas && canvas->getComponent<Canvas>()) {
        panel->setParent(canvas, false);
        // The index is a place among the canvas's children, so it is set after the panel has
        // joined them.
        panel->transform().setSiblingIndex(2);
    }
}

void GameManager::ShowMyAds() {
    if (GameObject* s = world().find("Bg_Score")) s->setActive(false);
}

void GameManager::SetScoreEndGame() {
    // The complete screen is still hidden at the win: take it from the controller's own
    // reference first, so the level is paid even before the screen shows.
    MenuGameCompleteScript* complete = popUpGameComplete ? popUpGameComplete->getComponent<MenuGameCompleteScript>() : nullptr;
    if (!complete) complete = world().findObjectOfType<MenuGameCompleteScript>();
    if (complete) complete->SetCoinWin();
    else Log::error("GameManager: no level-complete screen to pay the win");
}

void GameManager::ShowGameOver() {
    showAdsFull();
    // Time may have been stopped by the time this is called; the game-over screen starts at normal
    // speed.
    world().time.timeScale = 1;
    endGame = true;
    if (popUpGameOver) popUpGameOver->setActive(true);
    ShowMyAdsLose();
}

void GameManager::ShowMyAdsLose() {
    if (GameObject* s = world().find("Bg_Score")) s->setActive(false);
    if (!popUpGameOver) return;
    // The label is found by its place in the hierarchy, not by name: reordering the popup's
    // children would send the text elsewhere. A null on the way leaves it unchanged.
    GameObject* a = popUpGameOver->child(1);
    GameObject* b = a ? a->child(10) : nullptr;
    GameObject* c = b ? b->child(1) : nullptr;
    if (auto* t = c ? c->getComponent<Text>() : nullptr) {
        std::string label = "+";
        label += std::to_string(MyConstan::Coin_Video);
        t->setText(label);
    }
}

void GameManager::AddLife() {
    if (HealthScript* p = player()) {
        // Lives must be above zero before endGame is cleared, or the next Check() would count
        // another loss.
        p->lifes = 1;
        p->timeLifeDelayNow = p->timeLifeDelay;
    }
    if (popupShowAdGetLife) popupShowAdGetLife->setActive(false);
    world().time.timeScale = 1;
    // A continue gives the level back: the end checks run again, so it can still be
    // won, and a later loss meets the next offer (or the game-over screen).
    endGame = false;
}

void GameManager::SetLanguage(int index) { applyLanguageIndex(index); }

void GameManager::OnChangeLanguage(LocalizationManager& m) { rateText = m.getText("textRatePopup"); }

void GameManager::AddBgs() {
    Backgrounds* set = world().findObjectOfType<Backgrounds>();
    // A scene without a Backgrounds object keeps what it has; otherwise that object is replaced by
    // BG1.
    if (!set) return;
    world().destroy(set->gameObject());
    world().instantiateResource("BG1");
}

GR_REGISTER_COMPONENT(GameManager);
GR_METHOD(GameManager, AddLife);
GR_METHOD(GameManager, ShowGameOver);
GR_METHOD(GameManager, Check);

}  // namespace gr
