/*
 * Renames the children from their index on every update, so added or reordered buttons get fresh
 * numbers.
 */
#include "minigame/LevelCounter.hpp"

#include <string>

#include "platform/Registry.hpp"

namespace gr {

void LevelCounter::update() {
    GameObject* g = gameObject();
    for (int i = 0; i < g->childCount(); ++i) g->child(i)->name = std::to_string(i + 1);
}

GR_REGISTER_COMPONENT(LevelCounter);

}  // namespace gr
