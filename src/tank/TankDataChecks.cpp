// --check-data rules of the aquarium: what its code finds by name and what the
// shop entries and popups need to work.
#include <string>

#include "core/GameManager.hpp"
#include "platform/SceneLoader.hpp"
#include "platform/World.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tank/CoinInTank.hpp"
#include "tank/ItemFish_Tank.hpp"
#include "tank/MenuTank.hpp"
#include "tank/PopupBuyFish.hpp"
#include "tank/PopupSellFish.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "tank/TankNames.hpp"

namespace gr {

namespace {

// Reports each broken rule to d and carries on, so one run lists them all; later tests therefore
// guard against a menu that was not found. Scenes other than the tank are passed over.
void checkTank(World& w, const std::string& scene, const std::string& file, Diagnostics& d) {
    if (scene != TankNames::SceneTank) return;
    auto* menu = w.findObjectOfType<MenuTank>(true);
    if (!menu) d.error(file, "", "MenuTank", "the tank has no MenuTank");
    auto* gm = GameManager::find(w);
    if (!gm || !gm->isInTank) d.error(file, "", "GameManager.isInTank", "the tank needs a GameManager with isInTank on");
    if (!w.find(TankNames::CoinTotal))
        d.error(file, TankNames::CoinTotal, "", "dropped coins fly to an object of this name");
    if (menu && (!menu->shopUI || !menu->popupBuy || !menu->popupSell || !menu->popupNotEnoughCoin ||
                 !menu->popupTutorial || !menu->textCoin))
        d.error(file, menu->gameObject()->path(), "MenuTank", "the panels and textCoin must be set");
    if (menu && menu->popupBuy && !menu->popupBuy->getComponent<PopupBuyFish>())
        d.error(file, menu->gameObject()->path(), "MenuTank.popupBuy", "must carry a PopupBuyFish");
    if (menu && menu->popupSell) {
        auto* sell = menu->popupSell->getComponent<PopupSellFish>();
        if (!sell) d.error(file, menu->gameObject()->path(), "MenuTank.popupSell", "must carry a PopupSellFish");
        else if (!menu->popupSell->activeSelf() || menu->popupSell->transform().localScale().x != 0)
            d.error(file, menu->popupSell->path(), "PopupSellFish", "must be active at scale 0 (it hears fish taps)");
    }
    // The search includes inactive objects, so entries inside a closed shop panel are checked too.
    for (ItemFish_Tank* item : w.findObjectsOfType<ItemFish_Tank>(true)) {
        if (!item->fish || !item->fish->getComponent<SpriteRenderer>())
            d.error(file, item->gameObject()->path(), "ItemFish_Tank.fish", "must be a template with a sprite");
        if (item->price <= 0) d.error(file, item->gameObject()->path(), "ItemFish_Tank.price", "must be above 0");
    }
    // The coin templates do not belong to a scene, so a marker in d limits their check to one pass
    // per Diagnostics.
    if (!d.doneOnce.insert("tank coins").second) return;
    // These are the endings coinSuffix can return: 9 gives none, 30 gives 1, 59 gives 2 and 60
    // gives 3. A new ending there needs a new entry here.
    for (const char* suffix : {"", "1", "2", "3"}) {
        const std::string path = std::string(TankNames::CoinTemplate) + suffix;
        GameObject* t = w.loadResource(path);
        if (t && !t->getComponent<CoinInTank>()) d.error(path, "", "CoinInTank", "a tank coin template needs it");
    }
}

// Initialising this constant is what adds the check to DataChecks; nothing reads its value, hence
// maybe_unused.
[[maybe_unused]] const bool registered = [] {
    DataChecks::add(checkTank);
    return true;
}();

}  // namespace

}  // namespace gr
