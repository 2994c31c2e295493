/*
 * Runs the level's buttons, its restart countdown and its end screen. Three events drive it:
 * OnDropWater starts the countdown, the win event stops it through endGame, and
 * OnShowUIEndMinigame brings the coins and schedules ShowUIEndGame. That method pays the reward
 * and stores the next level number, which ClickNext later reads back to choose the scene. The
 * level number therefore travels through the store and not through the level field.
 */
#include "minigame/MenuMinigame.hpp"

#include <any>
#include <string>

#include "ads/ShowAdsManager.hpp"
#include "core/EventID.hpp"
#include "core/MyConstan.hpp"
#include "menus/SoundEffectsHelper.hpp"
#include "menus/shop/CoinManager.hpp"
#include "minigame/MinigameNames.hpp"
#include "platform/Device.hpp"
#include "platform/Log.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/share/NativeShare.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace gr {

using namespace minigame;

void MenuMinigame::fields(FieldVisitor& v) {
    v("btNext", btNext);
    v("btHome", btHome);
    v("btHint", btHint);
    v("btRePlay", btRePlay);
    v("objCoin", objCoin);
    v("textCoin", textCoin);
    v("textCountReLoad", textCountReLoad);
    v("coin", coin);
    v("maxCoin", maxCoin);
    v("level", level);
    v("popupEnd", popupEnd);
    v("soundCoin", soundCoin);
    v("soundFirework", soundFirework);
    v("objReLoad", objReLoad);
    v("Hint", Hint);
    v("time", time);
    v("endGame", endGame);
}

namespace {
SoundEffectsHelper* sfx() { return SoundEffectsHelper::Instance.get(); }
ShowAdsManager* adController() { return ShowAdsManager::instance.get(); }
}  // namespace

void MenuMinigame::start() {
    if (btHint) btHint->addListener([this] { ClickHint(); });
    if (btHome) btHome->addListener([this] { ClickHome(); });
    if (btNext) btNext->addListener([this] { ClickNext(); });
    if (btRePlay) btRePlay->addListener([this] { ClickRePlay(); });

    World& w = world();
    Hint.clear();
    // Hints are open from the start on levels 1 and 2; from level 3 on they stay hidden until
    // ClickHint shows them.
    const bool showHints = w.store.getInt(MyConstan::keyLevelMinigame) < 3;
    for (GameObject* g : w.findAllWithTag(TagHint)) Hint.emplace_back(g);
    for (auto& h : Hint)
        if (h) h->setActive(showHints);

    w.events.registerListener(EventID::OnCompleteLevelMinimgame, this, [this](const std::any&) { OnCompleteLevelMinimgame(); });
    w.events.registerListener(EventID::OnShowUIEndMinigame, this, [this](const std::any& p) {
        // The pointer form of any_cast gives null for a payload that is not an int, where the
        // reference form would throw; maxCoin then keeps its present value.
        const int* c = std::any_cast<int>(&p);
        OnShowUIEndMinigame(c ? *c : maxCoin);
    });
    w.events.registerListener(EventID::OnDropWater, this, [this](const std::any&) { OnDropWater(); });
}

void MenuMinigame::OnDropWater() {
    // A second countdown would take seconds off the same time field and restart the level too
    // early.
    if (countdownRunning_) return;
    countdownRunning_ = true;
    startRoutine("countdown", countdown());
}

// After the grace period the remaining time is shown and lowered once a second. With time at 3 the
// text runs 3, 2, 1, 0, and the scene reloads at 0, three seconds after the display appeared.
Routine MenuMinigame::countdown() {
    co_await seconds(reloadAfter);
    if (endGame) co_return;
    if (objReLoad) objReLoad->setActive(true);
    if (textCountReLoad) textCountReLoad->setText(std::to_string(time));
    for (;;) {
        co_await seconds(1.0f);
        // Tested after each wait and before the decrement, so a win during the last second still
        // prevents the restart.
        if (endGame) {
            if (objReLoad) objReLoad->setActive(false);
            co_return;
        }
        --time;
        if (textCountReLoad) textCountReLoad->setText(std::to_string(time));
        if (time <= 0) {
            Log::info("minigame " + world().activeSceneName() + ": not filled in time, restarting");
            world().loadScene(world().activeSceneName());
            co_return;
        }
    }
}

void MenuMinigame::OnCompleteLevelMinimgame() {
    // The routine is not cancelled; it ends itself when it next wakes and sees this flag.
    endGame = true;
    if (objReLoad) objReLoad->setActive(false);
}

// Keeps the coins in maxCoin because ShowUIEndGame runs later and takes no argument.
void MenuMinigame::OnShowUIEndMinigame(int coins) {
    maxCoin = coins;
    endGame = true;
    if (auto* s = sfx()) s->MakeGameWinSound();
    invoke("ShowUIEndGame", endScreenDelay, [this] { ShowUIEndGame(); });
}

// Each run pays the reward and raises the stored level, so it must run once per win. The level
// field keeps the number of the level just played, which the popup choice at the end depends on.
void MenuMinigame::ShowUIEndGame() {
    World& w = world();
    if (auto* s = sfx()) s->MakeWinMinigameSound();
    Device::vibrate();
    if (w.store.getInt(MyConstan::Key_SoundFx) == 1) {
        if (soundCoin) soundCoin->setActive(true);
        if (soundFirework) soundFirework->setActive(true);
    }
    if (popupEnd) popupEnd->setActive(true);
    if (objCoin) Tween::scale(objCoin.get(), 0.45f, 0.5f).ease(Ease::SineOut);
    for (Button* b : {btNext.get(), btHome.get()})
        if (b) Tween::scale(b->gameObject(), 0.15f, 0.25f).ease(Ease::SineOut).delay(1.0f);

    level = w.store.getInt(MyConstan::keyLevelMinigame);
    coin = 0;
    if (textCoin) textCoin->setText("+0");
    // Only the display counts up; the wallet receives the full amount below without waiting for
    // the tween.
    Tween::value(this, 0.0f, float(maxCoin), countUpSeconds, [this](float v) {
        coin = int(v);
        if (textCoin) textCoin->setText(std::string("+").append(std::to_string(coin)));
    }).ease(Ease::Linear).onComplete([this] {
        if (auto* s = sfx()) s->MakeStopCountCoinSound();
        if (soundCoin) soundCoin->setActive(false);
    });

    // A store without a valid number counts as level 1, so the next one stored is 2.
    if (level <= 0) level = 1;
    w.store.setInt(MyConstan::keyLevelMinigame, level + 1);
    if (auto* wallet = CoinManager::instance.get()) wallet->UpdateCoin(maxCoin);
    else Log::error("minigame reward of " + std::to_string(maxCoin) + " coins: no wallet in the scene");

    // Places the water quad half a unit below the tank's position; without a tank it stays where
    // it is, but is scaled all the same.
    if (GameObject* quad = w.find(NameEffectQuad)) {
        if (GameObject* tank = w.find(NameTank)) {
            Vec3 p = tank->transform().position();
            quad->transform().setPosition({p.x, p.y - 0.5f, p.z});
        }
        quad->transform().setLocalScale({2.2f, 2.2f, 2.2f});
    }
    // Decided by the level just played, not the one stored above: finishing level 4 stores 5 and
    // asks for a rating.
    if (level == 4 || level == 20 || level == 70) ShowPopupRate();
    else if (level == 8 || level == 15 || level == 30) ShowPopupShare();
}

// The parent comes before scale and offsets, because a RectTransform's offsets are relative to its
// parent. A resource that cannot be created means no popup.
void MenuMinigame::openPopup(const char* resource) {
    GameObject* p = world().instantiateResource(resource);
    if (!p) return;
    p->transform().setPosition({0, 0, 0});
    p->setParent(gameObject(), false);
    p->transform().setLocalScale({1, 1, 1});
    if (auto* rt = p->getComponent<RectTransform>()) {
        rt->offsetMax = {5, 6};
        rt->offsetMin = {-5, -5};
    }
}

void MenuMinigame::ShowPopupRate() { openPopup(ResPopupRate); }
void MenuMinigame::ShowPopupShare() { openPopup(ResPopupShare); }

// Takes the name by value, since the routine resumes after the caller's temporary string is gone.
Routine MenuMinigame::loadAfter(std::string scene) {
    co_await seconds(loadDelay);
    world().loadScene(scene);
}

// Reads the number that ShowUIEndGame stored, already one past the finished level, and uses it as
// the scene name.
void MenuMinigame::ClickNext() {
    World& w = world();
    level = w.store.getInt(MyConstan::keyLevelMinigame);
    // After the last level the minigame starts over; a stored level below 1 is as bad.
    if (level > lastLevel || level < firstLevel) {
        level = firstLevel;
        w.store.setInt(MyConstan::keyLevelMinigame, firstLevel);
    }
    if (auto* a = adController()) a->ShowFullMobile();
    startRoutine(loadAfter(std::to_string(level)));
}

void MenuMinigame::ClickHome() {
    if (auto* a = adController()) a->ShowFullMobile();
    world().time.timeScale = 1;
    startRoutine(loadAfter("MapLoading2"));
}

// Reloads at once, with neither the ad nor the delay of the other two scene changes.
void MenuMinigame::ClickRePlay() { world().loadScene(world().activeSceneName()); }

// The hints appear before a video is requested, so they do not depend on an ad controller or on
// the video being watched.
void MenuMinigame::ClickHint() {
    for (auto& h : Hint)
        if (h) h->setActive(true);
    if (auto* a = adController()) {
        if (a->showSecondAble) a->ShowVideoSecond();
        else a->ShowVideoGetCoin();
    }
}

void MenuMinigame::ClickShare() { NativeShare::share(MyConstan::linkStore, ""); }

GR_REGISTER_COMPONENT(MenuMinigame);
GR_METHOD(MenuMinigame, ClickNext);
GR_METHOD(MenuMinigame, ClickHome);
GR_METHOD(MenuMinigame, ClickRePlay);
GR_METHOD(MenuMinigame, ClickHint);
GR_METHOD(MenuMinigame, ClickShare);
GR_METHOD(MenuMinigame, ShowUIEndGame);

}  // namespace gr
