/*
 * Connects the tank scene's buttons, popups and coin counter. start binds the buttons, listens for
 * the fish-item click, coin change and not-enough-coin events, then opens either the shop or the
 * first-visit tutorial. Shop entries and the coin code reach this menu through those events rather
 * than by direct calls. The counter text runs towards the stored balance: coin holds the value on
 * show, coinNow the value it is heading for.
 */
#include "tank/MenuTank.hpp"

#include <any>

#include "ads/ShowAdsManager.hpp"
#include "core/EventID.hpp"
#include "core/MyConstan.hpp"
#include "menus/SoundEffectsHelper.hpp"
#include "menus/shop/CoinManager.hpp"
#include "platform/Log.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "tank/ItemFish_Tank.hpp"
#include "tank/PopupBuyFish.hpp"

namespace gr {

void MenuTank::fields(FieldVisitor& v) {
    v("shopUI", shopUI);
    v("popupBuy", popupBuy);
    v("popupSell", popupSell);
    v("popupNotEnoughCoin", popupNotEnoughCoin);
    v("popupTutorial", popupTutorial);
    v("btShop", btShop);
    v("btPlay", btPlay);
    v("btPlayMini", btPlayMini);
    v("btCloseShop", btCloseShop);
    v("btClosePopupNotEnoughCoin", btClosePopupNotEnoughCoin);
    v("btPlayNotEnough", btPlayNotEnough);
    v("btVideoNotEnough", btVideoNotEnough);
    v("textCoin", textCoin);
    v("audioCoin", audioCoin);
    v("coin", coin);
    v("coinNow", coinNow);
}

void MenuTank::start() {
    world().time.timeScale = 1;
    if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->ChangeBgSound();

    // Buttons left unset in the scene are skipped, so a layout may omit some of them.
    auto bind = [](Ref<Button>& b, std::function<void()> fn) {
        if (b) b->addListener(std::move(fn));
    };
    bind(btPlayMini, [this] { ClickPlayMinigame(); });
    bind(btPlayNotEnough, [this] { ClickPlayMinigame(); });
    bind(btPlay, [this] { ClickPlay(); });
    bind(btShop, [this] { ClickShop(); });
    bind(btCloseShop, [this] { ClickCloseShop(); });
    bind(btClosePopupNotEnoughCoin, [this] { ClosePopupNotEnough(); });
    bind(btVideoNotEnough, [this] { ClickVideoNotEnough(); });

    EventBus& bus = world().events;
    bus.registerListener(EventID::OnClickItemFishInTank, this, [this](const std::any& p) {
        // The pointer form of any_cast gives nullptr for a payload of another type, so such an
        // event is ignored instead of throwing.
        if (auto* item = std::any_cast<ItemFish_Tank*>(&p)) OnClickItemFishInTank(*item);
    });
    bus.registerListener(EventID::OnUpdateCoins, this, [this](const std::any&) { OnUpdateCoins(); });
    bus.registerListener(EventID::OnShowPopupNotEnoughCoin, this, [this](const std::any&) { OnShowPopupNotEnoughCoin(); });

    // Called before coin is overwritten below, because the count takes its starting value from
    // coin. The other way round it would run from the balance to the same balance.
    OnUpdateCoins();
    coin = CoinManager::stored(world());

    Store& store = world().store;
    // Only the key's presence is tested, not its value, so writing it once below is enough to end
    // the tutorial for later visits.
    if (store.hasKey(MyConstan::KeyFirstTimeInTank)) {
        ClickShop();
    } else {
        // The shop's entries have put the owned fish in the water while the panel was
        // up; on the first visit it goes away for the tutorial.
        ClickCloseShop();
        ShowObj(popupTutorial.get());
        store.setInt(MyConstan::KeyFirstTimeInTank, 1);
    }
}

void MenuTank::ClickShop() { ShowObj(shopUI.get()); }
void MenuTank::ClickCloseShop() { HideObject(shopUI.get()); }
void MenuTank::ClosePopupNotEnough() { HideObject(popupNotEnoughCoin.get()); }
void MenuTank::OnShowPopupNotEnoughCoin() { ShowObj(popupNotEnoughCoin.get()); }

void MenuTank::ClickPlay() { world().loadScene(MyConstan::nameScrenMapLevel); }

// Gives the stored level if it lies in 1 to 100; otherwise, as with 0 or 101, it returns 1 and
// writes that back to the store. The number doubles as the scene's name, so level 7 loads scene
// "7".
int MenuTank::minigameLevel(World& world) {
    int level = world.store.getInt(MyConstan::keyLevelMinigame);
    if (level < 1 || level > 100) {
        level = 1;
        world.store.setInt(MyConstan::keyLevelMinigame, 1);
    }
    return level;
}

void MenuTank::ClickPlayMinigame() { world().loadScene(std::to_string(minigameLevel(world()))); }

void MenuTank::ClickVideoNotEnough() {
    if (ShowAdsManager::instance) ShowAdsManager::instance->ShowVideoGetCoin();
    else Log::error("MenuTank: no ShowAdsManager for the coin video");
}

void MenuTank::OnClickItemFishInTank(ItemFish_Tank* item) {
    if (!item || !popupBuy) return;
    // The popup is handed its item before it is activated, so it does not come up still set for
    // the previous one.
    if (auto* p = popupBuy->getComponent<PopupBuyFish>()) p->Show(item);
    popupBuy->setActive(true);
}

// Keeps coin equal to the text at every step, which lets an interrupted count go on from what the
// player sees.
void MenuTank::showCoin(int value) {
    coin = value;
    if (textCoin) textCoin->setText(std::to_string(coin));
}

// Starts a two-second count to the stored balance. If the text has reached 120 on its way to 200
// and the balance becomes 240, the old count is dropped and a new one runs from 120 to 240.
void MenuTank::OnUpdateCoins() {
    if (world().store.getInt(MyConstan::Key_SoundFx) == MyConstan::Value_sound_fx_on && audioCoin) audioCoin->setActive(true);
    coinNow = CoinManager::stored(world());
    // A new change while the counter runs counts on from the value shown now; the
    // earlier count is dropped so that the two never fight over the text.
    counting_.kill();
    counting_ = Tween::value(this, float(coin), float(coinNow), 2.0f, [this](float v) { showCoin(int(v)); })
                    .ease(Ease::Linear)
                    .onComplete([this] {
                        // Steps are cut to whole numbers, so the end sets the exact balance
                        // instead of relying on the last step.
                        showCoin(coinNow);
                        if (audioCoin) audioCoin->setActive(false);
                    });
}

// This and ShowObj accept nullptr, so callers can pass an unset reference's pointer without
// checking it.
void MenuTank::HideObject(GameObject* object) {
    if (object) object->setActive(false);
}

void MenuTank::ShowObj(GameObject* object) {
    if (object) object->setActive(true);
}

GR_REGISTER_COMPONENT(MenuTank);
GR_METHOD(MenuTank, ClickShop);
GR_METHOD(MenuTank, ClickCloseShop);
GR_METHOD(MenuTank, ClosePopupNotEnough);
GR_METHOD(MenuTank, OnShowPopupNotEnoughCoin);
GR_METHOD(MenuTank, ClickPlay);
GR_METHOD(MenuTank, ClickPlayMinigame);
GR_METHOD(MenuTank, ClickVideoNotEnough);
GR_METHOD(MenuTank, OnUpdateCoins);

}  // namespace gr
