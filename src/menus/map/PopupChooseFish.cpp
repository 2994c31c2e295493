#include "menus/map/PopupChooseFish.hpp"

#include "core/HealthScript.hpp"
#include "core/MyConstan.hpp"
#include "core/PopUpFishAbleEat.hpp"
#include "menus/shop/CoinManager.hpp"
#include "platform/Log.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void PopupChooseFish::fields(FieldVisitor& v) {
    v("fishPlayers", fishPlayers);
    v("pricesFish", pricesFish);
}

int PopupChooseFish::price(int index) const {
    return index >= 0 && index < int(pricesFish.size()) ? pricesFish[index] : 0;
}

bool PopupChooseFish::owned(World& world, int index) { return world.store.getInt(MyConstan::keyFish(index)) == 1; }

int PopupChooseFish::storedIndex(World& world) {
    int i = world.store.getInt(MyConstan::keyFishIndexNow);
    return i >= 0 && i < fishCount ? i : 0;
}

void PopupChooseFish::awake() {
    // The level gives its start size and grown sizes to the first player object only;
    // every fish plays the level at those sizes.
    GameObject* first = fishPlayers.empty() ? nullptr : fishPlayers[0].get();
    HealthScript* sizes = first ? first->getComponent<HealthScript>() : nullptr;
    for (std::size_t i = 1; sizes && i < fishPlayers.size(); ++i)
        if (GameObject* f = fishPlayers[i].get())
            if (auto* h = f->getComponent<HealthScript>()) {
                h->level = sizes->level;
                h->scale1 = sizes->scale1;
                h->scale2 = sizes->scale2;
            }
    // Until the player chooses, the last fish used is in the water, so that everything
    // that looks for the player when it starts finds one.
    int now = storedIndex(world());
    if (now >= int(fishPlayers.size()) || !fishPlayers[now] || !owned(world(), now)) now = 0;
    for (int i = 0; i < int(fishPlayers.size()); ++i)
        if (GameObject* f = fishPlayers[i].get()) f->setActive(i == now);
}

void PopupChooseFish::start() {
    Store& s = world().store;
    if (!s.hasKey(MyConstan::keyFishIndexNow)) s.setInt(MyConstan::keyFishIndexNow, 0);
    if (!s.hasKey(MyConstan::keyFish1)) s.setInt(MyConstan::keyFish1, 1);
    for (int i = 1; i < fishCount; ++i)
        if (!s.hasKey(MyConstan::keyFish(i))) s.setInt(MyConstan::keyFish(i), 0);
}

void PopupChooseFish::ChooseFish(int index) {
    if (index < 0 || index >= fishCount || index >= int(fishPlayers.size()) || !fishPlayers[index]) {
        Log::error("PopupChooseFish: no fish " + std::to_string(index));
        return;
    }
    Store& s = world().store;
    if (!owned(world(), index)) {
        const int cost = price(index);
        if (!CoinManager::instance || CoinManager::stored(world()) < cost) return;
        // Debit and ownership are written in the same frame: one store commit holds both.
        CoinManager::instance->UpdateCoin(-cost);
        s.setInt(MyConstan::keyFish(index), 1);
    }
    s.setInt(MyConstan::keyFishIndexNow, index);
    play(index);
    gameObject()->setActive(false);
}

void PopupChooseFish::Close() { play(storedIndex(world())); }

void PopupChooseFish::play(int index) {
    if (index >= int(fishPlayers.size()) || !fishPlayers[index]) return;
    GameObject* chosen = fishPlayers[index].get();
    GameObject* before = nullptr;
    for (auto& f : fishPlayers)
        if (f && f.get() != chosen && f->activeSelf()) before = f.get();
    // The new fish takes the place of the one that was swimming, which leaves the water.
    if (before) {
        chosen->transform().setPosition(before->transform().position());
        before->setActive(false);
    }
    chosen->setActive(true);
    if (auto* hint = world().findObjectOfType<PopUpFishAbleEat>(true)) hint->AddToPlayer();
}

GR_REGISTER_COMPONENT(PopupChooseFish);
GR_METHOD(PopupChooseFish, ChooseFish);
GR_METHOD(PopupChooseFish, Close);

}  // namespace gr
