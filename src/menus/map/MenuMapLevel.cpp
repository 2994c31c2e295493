/*
 * Runs the coin display, the unlock popup and the purchase of the next level. The balance is read
 * through CoinManager and the progress from KeyLevel in the store, so neither is cached here.
 * Texts in the current language replace the defaults through a subscription made in start and
 * ended in onDestroy. ShowPopupUnlock decides what the popup offers, and UnlockNextLevel checks
 * the balance again before it pays and loads the new level.
 */
#include "menus/map/MenuMapLevel.hpp"

#include "core/Language.hpp"
#include "core/MyConstan.hpp"
#include "menus/BackgroundManager.hpp"
#include "menus/shop/CoinManager.hpp"
#include "menus/shop/VideoCoins.hpp"
#include "platform/Log.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/i18n/LocalizationManager.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/PopupOpener.hpp"
#include "platform/ui/Text.hpp"

namespace gr {

void MenuMapLevel::fields(FieldVisitor& v) {
    v("textYourCoin", textYourCoin);
    v("textCoinVideo", textCoinVideo);
    v("textCoinShareFace", textCoinShareFace);
    v("popupUnlock", popupUnlock);
    v("textPopupUnlock", textPopupUnlock);
    v("btUnlockNextLevel", btUnlockNextLevel);
    v("textButtonUnlock", textButtonUnlock);
    v("btShare", btShare);
    v("btVideo", btVideo);
    v("notEnoughCoin", notEnoughCoin);
    v("unlockLevelText", unlockLevelText);
    v("textUnlockButton", textUnlockButton);
    v("PanelChooseScene", PanelChooseScene);
    v("btNextChooseScene", btNextChooseScene);
    v("btBackChooseScene", btBackChooseScene);
}

void MenuMapLevel::start() {
    UpdateTextCoin();
    if (textCoinVideo) textCoinVideo->setText(CoinManager::bonusLabel(MyConstan::Coin_Video));
    if (textCoinShareFace) textCoinShareFace->setText(CoinManager::bonusLabel(MyConstan::Coin_ShareSuccess));
    languageManager = &LocalizationManager::instance();
    // Subscribed before the stored language is applied, so a notification raised by that change
    // already reaches OnChangeLanguage.
    subscription_ = languageManager->subscribe(this, [this](LocalizationManager&) { OnChangeLanguage(); });
    // Index 3 and anything outside the list mean English here.
    if (!applyLanguageIndex(world().store.getInt(MyConstan::Key_Language))) languageManager->setCurrentLanguage("en");
    if (btNextChooseScene) btNextChooseScene->addListener([this] { ClickNextChooseScene(); });
    if (btBackChooseScene) btBackChooseScene->addListener([this] { ClickBackChooseScene(); });
    // Reads the balance again every half second, so coins added elsewhere appear without this menu
    // being told.
    invokeRepeating("UpdateTextCoin", 0.5f, 0.5f, [this] { UpdateTextCoin(); });
}

void MenuMapLevel::onDestroy() {
    // The repeating refresh and the language callback both capture this, so both must end with the
    // component.
    cancelInvoke();
    if (languageManager && subscription_) languageManager->unsubscribe(subscription_);
}

void MenuMapLevel::UpdateTextCoin() {
    if (textYourCoin) textYourCoin->setText(std::to_string(CoinManager::stored(world())));
}

void MenuMapLevel::OnChangeLanguage() {
    LocalizationManager& lm = LocalizationManager::instance();
    // An empty result keeps the earlier string, so the popup does not lose its wording. New
    // strings reach the popup the next time ShowPopupUnlock runs.
    if (auto t = lm.getText("textUnlockNextLevel"); !t.empty()) unlockLevelText = t;
    if (auto t = lm.getText("textNotEnoughCoin"); !t.empty()) notEnoughCoin = t;
    if (auto t = lm.getText("textUnlockButton"); !t.empty()) textUnlockButton = t;
}

void MenuMapLevel::ShowPopupUnlock() {
    const bool canPay = CoinManager::stored(world()) >= MyConstan::Coin_Unlock;
    if (textPopupUnlock) textPopupUnlock->setText(canPay ? unlockLevelText : notEnoughCoin);
    // The caption matters only when the player can pay, because the next line hides the button
    // otherwise. The popup is shown last, with its contents already set.
    if (canPay && textButtonUnlock) textButtonUnlock->setText(textUnlockButton);
    if (btUnlockNextLevel) btUnlockNextLevel->gameObject()->setActive(canPay);
    if (popupUnlock) popupUnlock->setActive(true);
}

void MenuMapLevel::ClosePopupUnlock() {
    if (popupUnlock) popupUnlock->setActive(false);
}

void MenuMapLevel::UnlockNextLevel() {
    Store& s = world().store;
    // Tested before anything is written: the debit goes through this instance, and without it the
    // level would rise unpaid.
    if (!CoinManager::instance) {
        Log::error("MenuMapLevel: no wallet in the scene; the next level stays locked");
        return;
    }
    // Checked again here because the balance may have changed since the popup opened. From
    // progress 39 a purchase stores 40 and loads "Level40"; at 40 it stops here without a charge.
    if (CoinManager::stored(world()) < MyConstan::Coin_Unlock || s.getInt(MyConstan::KeyLevel) >= 40) return;
    // The level and its price are written in the same frame, so one store commit holds both.
    s.setInt(MyConstan::KeyLevel, s.getInt(MyConstan::KeyLevel) + 1);
    const int n = s.getInt(MyConstan::KeyLevel);
    CoinManager::instance->UpdateCoin(-MyConstan::Coin_Unlock);
    world().loadScene("Level" + std::to_string(n));
}

void MenuMapLevel::ClickVideo() {
    askVideoForCoins();
    // Shows a changed balance at once; coins that arrive later are picked up by the repeating
    // refresh.
    UpdateTextCoin();
}

void MenuMapLevel::ClickShowShop() {
    if (BackgroundManager::instance && BackgroundManager::instance->shopPopup)
        BackgroundManager::instance->shopPopup->OpenPopup();
    else Log::error("MenuMapLevel: no shop popup to open");
}

void MenuMapLevel::ClickShareFace() {
    if (btShare) btShare->gameObject()->setActive(false);
}

void MenuMapLevel::ClickNextChooseScene() {
    if (PanelChooseScene) PanelChooseScene->setActive(false);
}

void MenuMapLevel::ClickBackChooseScene() { world().loadScene("Tank"); }

// Leaves the panel as it is; ClickNextChooseScene is what hides it.
void MenuMapLevel::ClickScene(int index) {
    if (BackgroundManager::instance) BackgroundManager::instance->indexBgNow = index;
}

GR_REGISTER_COMPONENT(MenuMapLevel);
GR_METHOD(MenuMapLevel, ShowPopupUnlock);
GR_METHOD(MenuMapLevel, ClosePopupUnlock);
GR_METHOD(MenuMapLevel, UnlockNextLevel);
GR_METHOD(MenuMapLevel, ClickVideo);
GR_METHOD(MenuMapLevel, ClickShowShop);
GR_METHOD(MenuMapLevel, ClickShareFace);
GR_METHOD(MenuMapLevel, ClickNextChooseScene);
GR_METHOD(MenuMapLevel, ClickBackChooseScene);
GR_METHOD(MenuMapLevel, ClickScene);

}  // namespace gr
