/*
 * Runs the screen after a won ocean level, where the win, a share and a video can each add coins.
 * SetCoinWin() pays the level score and sets coin to it; the bonuses then add to coin, and
 * announce() shows the sum. The wallet itself is changed through CoinManager for the score and the
 * share, and by the ad controller for the video. Buttons are wired in start(), while onEnable()
 * refreshes the captions and the rate popup whenever the screen is enabled.
 */
#include "menus/endscreens/MenuGameCompleteScript.hpp"

#include "core/GameManager.hpp"
#include "core/HealthScript.hpp"
#include "core/MyConstan.hpp"
#include "core/SettingGame.hpp"
#include "menus/endscreens/EndScreenCalls.hpp"
#include "menus/shop/CoinManager.hpp"
#include "platform/Device.hpp"
#include "platform/Log.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PopupOpener.hpp"
#include "platform/ui/Text.hpp"

namespace gr {

namespace {
// Yields null for a null parent, a null child or a child without a Text, so callers need one test
// only.
Text* textOfChild(GameObject* g, int index) {
    GameObject* c = g ? g->child(index) : nullptr;
    return c ? c->getComponent<Text>() : nullptr;
}
}  // namespace

void MenuGameCompleteScript::fields(FieldVisitor& v) {
    v("btMore", btMore);
    v("btContinue", btContinue);
    v("btMapinfo", btMapinfo);
    v("btRate", btRate);
    v("textCoin", textCoin);
    v("btShare", btShare);
    v("btVideo", btVideo);
    v("rateObj", rateObj);
    v("btRateNow", btRateNow);
    v("btCloseRatePopup", btCloseRatePopup);
    v("btRank", btRank);
    v("btInvite", btInvite);
    v("textRateContent", textRateContent);
    v("coin", coin);
    v("type", type);
}

bool MenuGameCompleteScript::CheckLevelShowRate() {
    // Without a GameManager the answer is no, so a true result also means that one was found.
    GameManager* gm = GameManager::find(world());
    return gm && gm->level == 2;
}

void MenuGameCompleteScript::onEnable() {
    if (CheckLevelShowRate() && rateObj) {
        rateObj->setActive(true);
        // The manager is not tested here because CheckLevelShowRate() has just found it in the
        // same call.
        if (textRateContent) textRateContent->setText(GameManager::find(world())->rateText);
    }
    if (GameObject* face = world().find("ButtonFace"))
        if (Text* t = textOfChild(face, 1)) t->setText(CoinManager::bonusLabel(MyConstan::Coin_ShareSuccess));
    if (btShare) btShare->gameObject()->setActive(true);
    if (Text* t = btVideo ? textOfChild(btVideo->gameObject(), 1) : nullptr)
        t->setText(CoinManager::bonusLabel(MyConstan::Coin_Video));
}

void MenuGameCompleteScript::start() {
    if (btMore) btMore->addListener([this] { ClickMore(); });
    if (btContinue) btContinue->addListener([this] { ClickContinue(); });
    if (btMapinfo) btMapinfo->addListener([this] { ClickMapinfo(); });
    if (btRate) btRate->addListener([this] { ClickRate(); });
    if (btShare) btShare->addListener([this] { ClickShare(); });
    if (btVideo) btVideo->addListener([this] { ClickVideo(); });
    if (btRateNow) btRateNow->addListener([this] { ClickRateNow(); });
    if (btCloseRatePopup) btCloseRatePopup->addListener([this] { ClickCloseRatePopup(); });
    if (btRank) btRank->addListener([] {});
    if (btInvite) btInvite->addListener([] {});
    if (btRank)
        if (GameObject* first = btRank->gameObject()->child(0)) first->setActive(false);
    startRoutine("Wait", Wait());
    if (btShare) btShare->gameObject()->setActive(true);
    if (btRank) btRank->gameObject()->setActive(false);
    // The video button begins hidden, but its listener is already in place, so showing it is
    // enough to offer a video.
    if (btVideo) btVideo->gameObject()->setActive(false);
    if (btInvite) btInvite->gameObject()->setActive(false);
    SetTextShare();
    if (btRate)
        if (auto* img = btRate->gameObject()->getComponent<Image>()) img->setSprite({"ui/minigame"});
}

// Looks the manager up after the wait instead of holding a pointer across it, since the object may
// be gone two seconds later.
Routine MenuGameCompleteScript::Wait() {
    co_await seconds(2.0f);
    // The rate text may have been localized meanwhile.
    if (GameManager* gm = GameManager::find(world()); gm && textRateContent) textRateContent->setText(gm->rateText);
}

void MenuGameCompleteScript::SetTextShare() { endscreen::setShareText(btShare.get()); }

// Sets coin instead of adding to it, so it has to come before the share and video bonuses. With a
// score of 120 the text reads "+ 120 coin", and a share worth 500 then makes it "Get 620 coin".
// Each call pays the wallet again.
void MenuGameCompleteScript::SetCoinWin() {
    if (GameObject* p = world().findWithTag(MyConstan::TagPlayer))
        if (auto* hs = p->getComponent<HealthScript>()) coin = hs->scores;
    if (!CoinManager::instance) {
        Log::error("MenuGameCompleteScript: no coin wallet, the win of " + std::to_string(coin) + " coins is not paid");
        return;
    }
    CoinManager::instance->UpdateCoin(coin);
    if (textCoin) textCoin->setText("+ " + std::to_string(coin) + " coin");
}

void MenuGameCompleteScript::ClickContinue() {
    GameManager* gm = GameManager::find(world());
    // Level 39 leads to "Level40"; level 40 gives 41, beyond the last, and goes to the map.
    // Without a GameManager the count starts from 0, which loads "Level1".
    int next = (gm ? gm->level : 0) + 1;
    // After the last level the way on is the map.
    if (next > endscreen::lastOceanLevel) {
        world().loadScene(MyConstan::nameScrenMapLevel);
        return;
    }
    world().loadScene("Level" + std::to_string(next));
}

void MenuGameCompleteScript::ClickMapinfo() {
    endscreen::showAdsFull();
    world().loadScene("Tank");
}

void MenuGameCompleteScript::ClickMore() { world().loadScene("QuangCao"); }

void MenuGameCompleteScript::ClickRate() {
    // Minigame scenes are named by the bare number, so a stored 7 loads the scene "7".
    world().loadScene(std::to_string(endscreen::minigameLevelToPlay(world().store)));
}

void MenuGameCompleteScript::announce() {
    if (textCoin) textCoin->setText("Get " + std::to_string(coin) + " coin");
}

void MenuGameCompleteScript::ClickShare() {
    // Hidden before anything else, so that one showing of the button gives one share bonus;
    // onEnable() brings it back.
    if (btShare) btShare->gameObject()->setActive(false);
    endscreen::shareStoreLink();
    ShareSuccess();
}

void MenuGameCompleteScript::ShareSuccess() {
    // Leaves before coin changes, so the screen does not announce a bonus that no wallet received.
    if (!CoinManager::instance) {
        Log::error("MenuGameCompleteScript: no coin wallet, the share bonus is not paid");
        return;
    }
    CoinManager::instance->UpdateCoin(MyConstan::Coin_ShareSuccess);
    coin += MyConstan::Coin_ShareSuccess;
    announce();
}

void MenuGameCompleteScript::ClickVideo() {
    if (endscreen::rewardedVideoReady()) ShowVideoRewardSuccess();
    else endscreen::openCheckInternet();
}

void MenuGameCompleteScript::ShowVideoRewardSuccess() {
    if (!endscreen::rewardedVideoReady()) return;
    if (!CoinManager::instance) {
        Log::error("MenuGameCompleteScript: no coin wallet, the video bonus is not paid");
        return;
    }
    // Paid by the ad controller when the video has run to its end, not before.
    endscreen::showVideoGetCoin(*this, [this] {
        // Only the announced sum grows here; calling UpdateCoin as well would pay the video twice.
        coin += MyConstan::Coin_Video;
        announce();
    });
}

void MenuGameCompleteScript::ClickRateNow() {
    Device::openURL(MyConstan::linkRate);
    // This mark and the one below are stored only on this way out; ClickCloseRatePopup() hides the
    // popup and stores neither.
    world().store.setInt(MyConstan::KeyRatedClick, 1);
    if (rateObj) rateObj->setActive(false);
    world().store.setInt(MyConstan::KeyClickRatePopup, 1);
}

void MenuGameCompleteScript::ClickCloseRatePopup() {
    if (rateObj) rateObj->setActive(false);
}

void MenuGameCompleteScript::ClickArchirment() {
    if (SettingGame::instance && SettingGame::instance->popupGift) SettingGame::instance->popupGift->OpenPopup();
}

GR_REGISTER_COMPONENT(MenuGameCompleteScript);
GR_METHOD(MenuGameCompleteScript, SetCoinWin);
GR_METHOD(MenuGameCompleteScript, ClickContinue);
GR_METHOD(MenuGameCompleteScript, ClickMapinfo);
GR_METHOD(MenuGameCompleteScript, ClickMore);
GR_METHOD(MenuGameCompleteScript, ClickRate);
GR_METHOD(MenuGameCompleteScript, ClickShare);
GR_METHOD(MenuGameCompleteScript, ShareSuccess);
GR_METHOD(MenuGameCompleteScript, ClickVideo);
GR_METHOD(MenuGameCompleteScript, ClickRateNow);
GR_METHOD(MenuGameCompleteScript, ClickCloseRatePopup);
GR_METHOD(MenuGameCompleteScript, ClickArchirment);

}  // namespace gr
