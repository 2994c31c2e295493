/*
 * Handles the ways on from a lost ocean level and the bonuses that can be earned before leaving.
 * start() wires the buttons and puts the screen into its first state; after that each click stands
 * by itself. The skip runs in two steps, ClickSkipLevel() to ask and ClickYesSkipLevel() to charge
 * and load. Coins move through CoinManager or, for videos, the ad controller, while coin only sums
 * what this screen announces.
 */
#include "menus/endscreens/MenuGameOver.hpp"

#include "core/MyConstan.hpp"
#include "menus/BackgroundManager.hpp"
#include "menus/endscreens/EndScreenCalls.hpp"
#include "menus/shop/CoinManager.hpp"
#include "platform/Log.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/i18n/LocalizationManager.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PopupOpener.hpp"
#include "platform/ui/Text.hpp"

namespace gr {

void MenuGameOver::fields(FieldVisitor& v) {
    v("btYes", btYes);
    v("btNo", btNo);
    v("btMenu", btMenu);
    v("btShare", btShare);
    v("btVideo", btVideo);
    v("btInvite", btInvite);
    v("textCoin", textCoin);
    v("coin", coin);
    v("popupSkipLevel", popupSkipLevel);
    v("btYesSkipLevel", btYesSkipLevel);
    v("btNoSkipLevel", btNoSkipLevel);
    v("textSkipLevel", textSkipLevel);
    v("type", type);
    v("imageTextGameOver", imageTextGameOver);
}

void MenuGameOver::start() {
    if (btYes) btYes->addListener([this] { ClickYes(); });
    if (btNo) btNo->addListener([this] { ClickNo(); });
    if (btMenu) btMenu->addListener([this] { ClickMenu(); });
    if (btShare) btShare->addListener([this] { ClickShare(); });
    if (btVideo) btVideo->addListener([this] { ClickVideo(); });
    if (btInvite) btInvite->addListener([] {});
    if (btYesSkipLevel) btYesSkipLevel->addListener([this] { ClickYesSkipLevel(); });
    if (btNoSkipLevel) btNoSkipLevel->addListener([this] { ClickNoSkipLevel(); });

    // Stays hidden until the first bonus, since there is nothing to announce before it.
    if (textCoin) textCoin->gameObject()->setActive(false);
    if (btInvite) btInvite->gameObject()->setActive(false);
    if (btVideo) btVideo->gameObject()->setActive(false);
    if (popupSkipLevel) popupSkipLevel->setActive(false);
    if (btShare) btShare->gameObject()->setActive(true);
    // The "No" button is the way into the minigame.
    if (btNo)
        if (auto* img = btNo->gameObject()->getComponent<Image>()) img->setSprite({"ui/minigame"});
    SetTextShare();
}

void MenuGameOver::SetTextShare() { endscreen::setShareText(btShare.get()); }

void MenuGameOver::ClickYes() {
    endscreen::showAdsFull();
    // Reloading the active scene starts the same level over.
    world().loadScene(world().activeSceneName());
}

void MenuGameOver::ClickNo() {
    endscreen::showAdsFull();
    world().loadScene(std::to_string(endscreen::minigameLevelToPlay(world().store)));
}

void MenuGameOver::ClickMenu() {
    endscreen::showAdsFull();
    world().loadScene("Begin");
}

void MenuGameOver::ClickShare() {
    // Hidden first, so that the button gives its bonus once; nothing in this class shows it again
    // after start().
    if (btShare) btShare->gameObject()->setActive(false);
    endscreen::shareStoreLink();
    ShareSuccess();
}

void MenuGameOver::ShareSuccess() {
    if (!CoinManager::instance) {
        Log::error("MenuGameOver: no coin wallet, the share bonus is not paid");
        return;
    }
    CoinManager::instance->UpdateCoin(MyConstan::Coin_ShareSuccess);
    // A running sum for this screen: if a video had brought 100 before, a share of 500 would read
    // "get 600 coin".
    coin += MyConstan::Coin_ShareSuccess;
    if (textCoin) {
        textCoin->gameObject()->setActive(true);
        textCoin->setText("get " + std::to_string(coin) + " coin");
    }
}

void MenuGameOver::ClickVideo() {
    if (!endscreen::rewardedVideoReady()) {
        endscreen::openCheckInternet();
        return;
    }
    // Asked before the video starts, so that none is watched for coins that could not be paid.
    if (!CoinManager::instance) {
        Log::error("MenuGameOver: no coin wallet, the video bonus is not paid");
        return;
    }
    // Paid by the ad controller when the video has run to its end, not before.
    endscreen::showVideoGetCoin(*this, [this] {
        coin += MyConstan::Coin_Video;
        if (textCoin) {
            textCoin->gameObject()->setActive(true);
            textCoin->setText("you get " + std::to_string(coin) + " coin");
        }
    });
}

void MenuGameOver::ClickSkipLevel() {
    if (popupSkipLevel) popupSkipLevel->setActive(true);
    if (!textSkipLevel) return;
    // An empty translation keeps the text already in the popup. Otherwise the three characters
    // "{0}" give way to the price, so "Skip for {0} coins?" would become "Skip for 1000 coins?"; a
    // text without that mark is shown as it is.
    std::string ask = LocalizationManager::instance().getText("uiSkipLevelConfirm");
    if (auto at = ask.find("{0}"); at != std::string::npos) ask.replace(at, 3, std::to_string(skipLevelPrice));
    if (!ask.empty()) textSkipLevel->setText(ask);
}

void MenuGameOver::ClickNoSkipLevel() {
    if (popupSkipLevel) popupSkipLevel->setActive(false);
}

// Every refusal returns before the first write, so a refused skip changes neither the level nor
// the coins.
void MenuGameOver::ClickYesSkipLevel() {
    Store& store = world().store;
    // The last ocean level has nowhere to skip to.
    if (store.getInt(MyConstan::KeyLevel) >= endscreen::lastOceanLevel) return;
    if (!CoinManager::instance) {
        Log::error("MenuGameOver: no coin wallet, the level cannot be skipped");
        return;
    }
    // Exactly 1000 coins are enough; 999 opens the shop instead, and the skip popup is not closed
    // here.
    if (CoinManager::instance->coin < skipLevelPrice) {
        if (BackgroundManager::instance && BackgroundManager::instance->shopPopup)
            BackgroundManager::instance->shopPopup->OpenPopup();
        return;
    }
    // Both writes land in this frame's one commit: the level and its price go together.
    store.setInt(MyConstan::KeyLevel, store.getInt(MyConstan::KeyLevel) + 1);
    int next = store.getInt(MyConstan::KeyLevel);
    CoinManager::instance->UpdateCoin(-skipLevelPrice);
    world().loadScene("Level" + std::to_string(next));
}

GR_REGISTER_COMPONENT(MenuGameOver);
GR_METHOD(MenuGameOver, ClickYes);
GR_METHOD(MenuGameOver, ClickNo);
GR_METHOD(MenuGameOver, ClickMenu);
GR_METHOD(MenuGameOver, ClickShare);
GR_METHOD(MenuGameOver, ShareSuccess);
GR_METHOD(MenuGameOver, ClickVideo);
GR_METHOD(MenuGameOver, ClickSkipLevel);
GR_METHOD(MenuGameOver, ClickYesSkipLevel);
GR_METHOD(MenuGameOver, ClickNoSkipLevel);

}  // namespace gr
