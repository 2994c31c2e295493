#pragma once
// What the play-test bot sees of a level's items and creatures: the items worth
// taking, and the creatures and hazards to keep away from right now.
#include <utility>
#include <vector>

#include "platform/Math.hpp"

namespace gr {

class World;
class HealthScript;

// Adds the items that help (slow, speed, a life while one is missing, 1-up, pearls)
// to `goals`, and jellyfish, spiny fish with their spines out and clams about to
// snap to `hazards` (where, how far they reach).
void seeItemsAndCreatures(World& w, const HealthScript& player, std::vector<Vec2>& goals,
                          std::vector<std::pair<Vec2, float>>& hazards);

}  // namespace gr
