/*
 * Keeps the play-test bot's view of the scene: lists of the components it cares about, sorted by
 * kind, and a few single objects. Each accessor calls refresh() first, which walks the active
 * objects again only when the hierarchy has changed. Because the lists hold plain pointers, a
 * caller should ask again each frame and not keep them. State that can change without a rebuild,
 * such as positions, flags and the player's tag, is read at the time of the call.
 */
#include "core/PlaytestBotContent.hpp"

#include "content/SaoBienScript.hpp"
#include "content/creatures/CaGai.hpp"
#include "content/creatures/NgocScript.hpp"
#include "content/creatures/SuaScript.hpp"
#include "content/creatures/TraiNewScript.hpp"
#include "content/items/FishAddLife.hpp"
#include "content/items/ItemSpeedScript.hpp"
#include "content/items/SlowItem.hpp"
#include "content/items/Up1Level.hpp"
#include "content/light/BongDenScript.hpp"
#include "content/light/HoaSangScript.hpp"
#include "content/light/LightScript.hpp"
#include "core/GameManager.hpp"
#include "core/HealthScript.hpp"
#include "core/MyConstan.hpp"
#include "platform/World.hpp"
#include "platform/ui/Joystick.hpp"

namespace gr {

// Sorts a component by its dynamic type and remembers the answer, so the chain of casts runs once
// per type and later components cost one map lookup.
const BotSight::Kind& BotSight::kindOf(Component* c) {
    const std::type_info* type = &typeid(*c);
    auto it = kinds_.find(type);
    if (it != kinds_.end()) return it->second;
    Kind k;
    // The first that fits, in this order, as the bot has always sorted them.
    if (dynamic_cast<SlowItem*>(c)) k.item = Slow;
    else if (dynamic_cast<ItemSpeedScript*>(c)) k.item = Speed;
    else if (dynamic_cast<Up1Level*>(c)) k.item = Up;
    else if (dynamic_cast<FishAddLife*>(c)) k.item = Life;
    else if (dynamic_cast<NgocScript*>(c)) k.item = Pearl;
    else if (dynamic_cast<SuaScript*>(c)) k.item = Jelly;
    else if (dynamic_cast<CaGai*>(c)) k.item = Spiny;
    else if (dynamic_cast<TraiNewScript*>(c)) k.item = Clam;
    // These flags stand apart from the item kind, so a type may have both.
    k.starfish = dynamic_cast<SaoBienScript*>(c) != nullptr;
    k.lantern = dynamic_cast<BongDenScript*>(c) != nullptr;
    k.glowFlower = dynamic_cast<HoaSangScript*>(c) != nullptr;
    k.joystick = dynamic_cast<Joystick*>(c) != nullptr;
    return kinds_.emplace(type, k).first->second;
}

void BotSight::walk(GameObject& o) {
    for (auto& c : o.components()) {
        if (!c->alive()) continue;
        // The casts below need no check of their own: kindOf() has already proved the type with
        // dynamic_cast.
        const Kind& k = kindOf(c.get());
        if (k.item != None) {
            items_[k.item].push_back(c.get());
            // Pushed even when null, so that spinyHealth_[i] always belongs to items_[Spiny][i].
            if (k.item == Spiny) spinyHealth_.push_back(o.getComponent<HealthScript>());
        }
        if (k.starfish) starfish_.push_back(static_cast<SaoBienScript*>(c.get()));
        if (k.lantern) lanterns_.push_back(static_cast<BongDenScript*>(c.get()));
        if (k.glowFlower) glowFlowers_.push_back(static_cast<HoaSangScript*>(c.get()));
        // The first joystick met in the walk wins; later ones are ignored.
        if (k.joystick && !joystick_) joystick_ = static_cast<Joystick*>(c.get());
    }
    // The parent is active, so a child is active when its own flag is.
    for (Transform* ch : o.transform().children())
        if (ch->gameObject().activeSelf()) walk(ch->gameObject());
}

void BotSight::refresh() {
    // Either a new version or a different object count forces a rebuild; the lists are reused only
    // when both match.
    if (version_ == w_.hierarchyVersion() && objects_ == w_.objectCount()) return;
    version_ = w_.hierarchyVersion();
    objects_ = w_.objectCount();
    ++rebuilds_;
    for (auto& v : items_) v.clear();
    spinyHealth_.clear();
    starfish_.clear();
    lanterns_.clear();
    glowFlowers_.clear();
    joystick_ = nullptr;
    // Checking the roots here is what lets walk() test just activeSelf() further down.
    for (GameObject* r : w_.roots())
        if (r->activeInHierarchy()) walk(*r);
    gameManager_ = GameManager::find(w_);
    light_ = LightScript::find(w_);
    tutorialButton_ = w_.find("Canvas/MenuTutorial/TutorialVideo/BtGotIt");
    // Forgetting the player makes the next player() call fetch the health component again, even if
    // the same object still has the tag.
    playerObject_ = nullptr;
    playerHealth_ = nullptr;
}

const std::vector<SaoBienScript*>& BotSight::starfish() {
    refresh();
    return starfish_;
}
const std::vector<BongDenScript*>& BotSight::lanterns() {
    refresh();
    return lanterns_;
}
const std::vector<HoaSangScript*>& BotSight::glowFlowers() {
    refresh();
    return glowFlowers_;
}
GameManager* BotSight::gameManager() {
    refresh();
    return gameManager_;
}
LightScript* BotSight::light() {
    refresh();
    return light_;
}
Joystick* BotSight::joystick() {
    refresh();
    return joystick_;
}
GameObject* BotSight::tutorialButton() {
    refresh();
    return tutorialButton_;
}

HealthScript* BotSight::player() {
    refresh();
    // Tags change without a new hierarchy version: the tag is asked every time.
    GameObject* p = w_.findWithTag(MyConstan::TagPlayer);
    // The component lookup is repeated only when the tag has moved to another object or a rebuild
    // has cleared the cache.
    if (p != playerObject_) {
        playerObject_ = p;
        playerHealth_ = p ? p->getComponent<HealthScript>() : nullptr;
    }
    return playerHealth_;
}

// Appends to both lists without clearing them: steer() passes goals that already hold fish and
// starfish, and empties hazards itself. Each hazard is a centre with a radius.
void BotSight::itemsAndCreatures(const HealthScript& player, std::vector<Vec2>& goals,
                                 std::vector<std::pair<Vec2, float>>& hazards) {
    refresh();
    auto at = [](const Component* c) { return c->transform().position().xy(); };
    for (Component* c : items_[Slow]) goals.push_back(at(c));
    for (Component* c : items_[Speed]) goals.push_back(at(c));
    for (Component* c : items_[Up]) goals.push_back(at(c));
    // Extra lives become goals only below three lives, so a player with 3 is not drawn to them.
    if (player.lifes < 3)
        for (Component* c : items_[Life])
            if (!static_cast<FishAddLife*>(c)->die) goals.push_back(at(c));
    for (Component* c : items_[Pearl]) goals.push_back(at(c));

    // The centre sits 0.3 above the object's position: one at y = 2 is avoided around y = 2.3,
    // within a radius of 0.8.
    for (Component* c : items_[Jelly]) hazards.push_back({at(c) + Vec2{0, 0.3f}, 0.8f});
    // The flag is read on each call, so a spiny creature counts as a hazard only while isCaGai is
    // set.
    for (std::size_t i = 0; i < items_[Spiny].size(); ++i)
        if (HealthScript* h = spinyHealth_[i]; h && h->isCaGai) hazards.push_back({at(items_[Spiny][i]), 0.6f});
    for (Component* c : items_[Clam]) {
        auto* t = static_cast<TraiNewScript*>(c);
        // A clam with dong unset becomes a hazard 1.0 before its time reaches timeDelayStop: with
        // a delay of 3, from 2 onwards. The bot thus starts to keep away ahead of that moment.
        if (!t->dong && t->time >= t->timeDelayStop - 1.0f) hazards.push_back({at(c), 0.7f});
    }
}

}  // namespace gr
