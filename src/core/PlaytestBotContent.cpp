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
#include "platform/World.hpp"

namespace gr {

void seeItemsAndCreatures(World& w, const HealthScript& player, std::vector<Vec2>& goals,
                          std::vector<std::pair<Vec2, float>>& hazards) {
    auto at = [](const Component* c) { return c->transform().position().xy(); };
    for (SlowItem* s : w.findObjectsOfType<SlowItem>()) goals.push_back(at(s));
    for (ItemSpeedScript* s : w.findObjectsOfType<ItemSpeedScript>()) goals.push_back(at(s));
    for (Up1Level* u : w.findObjectsOfType<Up1Level>()) goals.push_back(at(u));
    if (player.lifes < 3)
        for (FishAddLife* l : w.findObjectsOfType<FishAddLife>())
            if (!l->die) goals.push_back(at(l));
    for (NgocScript* n : w.findObjectsOfType<NgocScript>())
        if (n->gameObject()->activeInHierarchy()) goals.push_back(at(n));

    for (SuaScript* s : w.findObjectsOfType<SuaScript>()) hazards.push_back({at(s) + Vec2{0, 0.3f}, 0.8f});
    for (CaGai* c : w.findObjectsOfType<CaGai>())
        if (auto* h = c->getComponent<HealthScript>(); h && h->isCaGai) hazards.push_back({at(c), 0.6f});
    for (TraiNewScript* t : w.findObjectsOfType<TraiNewScript>())
        if (!t->dong && t->time >= t->timeDelayStop - 1.0f) hazards.push_back({at(t), 0.7f});
}

}  // namespace gr
