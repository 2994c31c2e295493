#include "core/PlaytestBotContent.hpp"

#include "content/creatures/CaGai.hpp"
#include "content/creatures/NgocScript.hpp"
#include "content/creatures/SuaScript.hpp"
#include "content/creatures/TraiNewScript.hpp"
#include "content/items/FishAddLife.hpp"
#include "content/items/ItemSpeedScript.hpp"
#include "content/items/SlowItem.hpp"
#include "content/items/Up1Level.hpp"
#include "core/HealthScript.hpp"
#include "platform/TypeOf.hpp"
#include "platform/World.hpp"

namespace gr {

void seeItemsAndCreatures(World& w, const HealthScript& player, std::vector<Vec2>& goals,
                          std::vector<std::pair<Vec2, float>>& hazards) {
    auto at = [](const Component* c) { return c->transform().position().xy(); };
    // One walk of the scene for all kinds: a search per kind each frame was most of the bot's time.
    std::vector<Component*> slow, speed, up, life, pearl, jelly, spiny, clam;
    for (GameObject* r : w.roots())
        forEachActiveComponent<Component>(*r, [&](Component* c) {
            if (componentAs<SlowItem>(c)) slow.push_back(c);
            else if (componentAs<ItemSpeedScript>(c)) speed.push_back(c);
            else if (componentAs<Up1Level>(c)) up.push_back(c);
            else if (componentAs<FishAddLife>(c)) life.push_back(c);
            else if (componentAs<NgocScript>(c)) pearl.push_back(c);
            else if (componentAs<SuaScript>(c)) jelly.push_back(c);
            else if (componentAs<CaGai>(c)) spiny.push_back(c);
            else if (componentAs<TraiNewScript>(c)) clam.push_back(c);
        });
    for (Component* c : slow) goals.push_back(at(c));
    for (Component* c : speed) goals.push_back(at(c));
    for (Component* c : up) goals.push_back(at(c));
    if (player.lifes < 3)
        for (Component* c : life)
            if (!static_cast<FishAddLife*>(c)->die) goals.push_back(at(c));
    for (Component* c : pearl) goals.push_back(at(c));

    for (Component* c : jelly) hazards.push_back({at(c) + Vec2{0, 0.3f}, 0.8f});
    for (Component* c : spiny)
        if (auto* h = c->getComponent<HealthScript>(); h && h->isCaGai) hazards.push_back({at(c), 0.6f});
    for (Component* c : clam) {
        auto* t = static_cast<TraiNewScript*>(c);
        if (!t->dong && t->time >= t->timeDelayStop - 1.0f) hazards.push_back({at(c), 0.7f});
    }
}

}  // namespace gr
