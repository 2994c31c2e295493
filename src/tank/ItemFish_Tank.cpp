/*
 * Runs a shop entry from its fish template: awake sets the price, and Show fills the icon and
 * text, derives the store keys and puts the owned fish back. A click only posts an event carrying
 * the entry; Buy does the paying. A purchase raises the stored count at once, while the fish
 * itself follows a second later through AddFishBuy and AddFishAfterEffect. Restored and bought
 * fish are both made by placeFish.
 */
#include "tank/ItemFish_Tank.hpp"

#include "core/EventID.hpp"
#include "core/FishScript.hpp"
#include "menus/shop/CoinManager.hpp"
#include "platform/Log.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "tank/FishInTank.hpp"
#include "tank/TankNames.hpp"

namespace gr {

void ItemFish_Tank::fields(FieldVisitor& v) {
    v("fish", fish);
    v("price", price);
    v("button", button);
    v("icon", icon);
    v("textPrice", textPrice);
    v("isUnlock", isUnlock);
    v("keyName", keyName);
    v("keyUnlock", keyUnlock);
    v("keyNumberFish", keyNumberFish);
    v("colorUnlock", colorUnlock);
    v("colorLock", colorLock);
    v("maxX", maxX);
    v("maxY", maxY);
}

std::string ItemFish_Tank::pictureName(const std::string& sprite) {
    auto slash = sprite.find_last_of('/');
    return slash == std::string::npos ? sprite : sprite.substr(slash + 1);
}

void ItemFish_Tank::awake() {
    // Scaled before Show, so the label, the check in Buy and the fish's coin value use the same
    // figure: a price of 6 becomes 240, and such a fish drops a coin worth 2.
    price *= priceFactor;
    Show();
}

void ItemFish_Tank::Show() {
    Log::info("show fish item");
    if (!button) button = getComponent<Button>();
    auto* pic = fish ? fish->getComponent<SpriteRenderer>() : nullptr;
    if (!pic) {
        Log::error("ItemFish_Tank on " + gameObject()->path() + ": the fish template has no picture");
        return;
    }
    if (icon) {
        icon->setSprite(pic->sprite);
        icon->setNativeSize();
        float w = icon->nativeSize().x;
        // Only pictures wider than 100 are shrunk: a width of 250 gets scale 0.4 and so shows 100
        // wide.
        if (w > 100) icon->transform().setLocalScale({100 / w, 100 / w, 100 / w});
    }
    keyName = pictureName(pic->sprite.name);
    if (button) button->addListener([this] { Click(); });
    if (textPrice) textPrice->setText(std::to_string(price));
    // Both keys come from the picture's name, so renaming the sprite would lose touch with the
    // counts already stored. They must be set before Unlock, which writes under keyUnlock.
    keyUnlock = keyName + "_unlock";
    keyNumberFish = keyName + "_numberFish";
    Unlock();
    Store& store = world().store;
    if (!store.hasKey(keyNumberFish)) store.setInt(keyNumberFish, 0);
    isUnlock = store.getInt(keyUnlock) == 1;
    if (icon) icon->color = isUnlock ? colorUnlock : colorLock;
    // AddFish leaves the stored count alone, so putting the fish back on each visit does not add
    // to it.
    for (int i = 0, n = store.getInt(keyNumberFish); i < n; ++i) AddFish();
}

void ItemFish_Tank::Unlock() {
    isUnlock = true;
    world().store.setInt(keyUnlock, 1);
    if (icon) icon->color = colorUnlock;
}

// Copies the template at the given x and y, keeping its depth and rotation. FishInTank is added
// here, with its coin value worked out from the scaled price and the key of this kind's stored
// count. Returns nullptr when there is no template, which callers must check.
GameObject* ItemFish_Tank::placeFish(Vec2 at) {
    if (!fish) return nullptr;
    Vec3 p = fish->transform().position();
    GameObject* clone = world().instantiate(fish.get(), Vec3{at.x, at.y, p.z}, fish->transform().rotation());
    auto* f = clone->addComponent<FishInTank>();
    f->coin = FishInTank::coinOf(price);
    f->price = price;
    f->key = keyNumberFish;
    if (auto* r = clone->getComponent<SpriteRenderer>()) r->sortingOrder = 1;
    return clone;
}

void ItemFish_Tank::AddFish() {
    Random& r = world().random;
    int x = r.range(-5, 4);
    int y = r.range(-3, 2);
    GameObject* clone = placeFish({float(x), float(y)});
    if (!clone) return;
    if (auto* s = clone->getComponent<FishScript>()) {
        s->maxX = maxX;
        s->maxY = maxY;
    }
}

// Listeners unpack the payload as exactly ItemFish_Tank*; posting another pointer type would make
// MenuTank ignore the click.
void ItemFish_Tank::Click() { world().events.post(EventID::OnClickItemFishInTank, this); }

void ItemFish_Tank::Buy() {
    if (!CoinManager::instance) {
        Log::error("ItemFish_Tank: no CoinManager in the scene; nothing bought");
        return;
    }
    // A balance equal to the price is enough. Too little leaves the coins and the count untouched.
    if (CoinManager::stored(world()) < price) {
        world().events.post(EventID::OnShowPopupNotEnoughCoin);
        return;
    }
    // The debit and the new count are written in the same frame, so the store's
    // one commit at its end holds both or neither.
    CoinManager::instance->UpdateCoin(-price);
    Store& store = world().store;
    store.setInt(keyNumberFish, store.getInt(keyNumberFish) + 1);
    AddFishBuy();
}

// The portal lasts 5.5 seconds, so it is still there when the fish appears after one. The fish
// comes even if the portal cannot be made.
void ItemFish_Tank::AddFishBuy() {
    if (GameObject* portal = world().instantiateResource(TankNames::PortalTemplate)) {
        portal->transform().setLocalPosition({0, 0, 0});
        world().destroy(portal, 5.5f);
    }
    invoke("AddFishAfterEffect", 1.0f, [this] { AddFishAfterEffect(); });
}

void ItemFish_Tank::AddFishAfterEffect() {
    GameObject* clone = placeFish({0, 0});
    if (!clone) return;
    // A fish with FishScript starts at the centre and gets its limits; one without it is moved to
    // a random whole-number spot, keeping its depth.
    if (auto* s = clone->getComponent<FishScript>()) {
        s->maxX = maxX;
        s->maxY = maxY;
    } else {
        Random& r = world().random;
        int x = r.range(-6, 5);
        int y = r.range(-5, 4);
        Vec3 p = clone->transform().position();
        clone->transform().setPosition({float(x), float(y), p.z});
    }
}

GR_REGISTER_COMPONENT(ItemFish_Tank);
GR_METHOD(ItemFish_Tank, Show);
GR_METHOD(ItemFish_Tank, Unlock);
GR_METHOD(ItemFish_Tank, AddFish);
GR_METHOD(ItemFish_Tank, Click);
GR_METHOD(ItemFish_Tank, Buy);
GR_METHOD(ItemFish_Tank, AddFishBuy);
GR_METHOD(ItemFish_Tank, AddFishAfterEffect);

}  // namespace gr
