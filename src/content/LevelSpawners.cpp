/*
 * Maps an ocean level to its spawner description and from there to the live component in a world.
 * levelSpawnerOf searches a fixed table of level bands; the other lookups check the description's
 * flags first, then find the scene object by name and its component by class name. A level outside
 * the table, a flag that is not set or an absent object or component gives nullptr.
 */
#include "content/LevelSpawners.hpp"

#include <array>

#include "content/AddFishLevel4.hpp"
#include "content/AddgroupFishScript.hpp"
#include "content/FishSlotsSpawner.hpp"

namespace gr {
namespace {

struct Band {
    int first, last;
    LevelSpawner spawner;
};

LevelSpawner slots(const char* cls, bool growth = true) { return {cls, "AddFish", true, growth, false}; }

// Built once and kept for the whole run, so the pointers levelSpawnerOf returns into it stay
// valid. Both ends of a band count, and the bands must not overlap, since the first match wins.
const std::array<Band, 12>& bands() {
    static const std::array<Band, 12> table{{
        {1, 2, slots("AddFishLevel1")},
        {3, 4, slots("AddFishLevel2")},
        {5, 6, slots("AddFishLevel3")},
        {7, 8, {"AddFishLevel4", "AddFish", true, false, true}},  // two fish slots: no growth
        {9, 10, slots("AddFishLevel5")},
        {11, 12, slots("AddFishLevel6")},
        {13, 14, slots("AddFishLevel7")},
        {15, 18, {"AddgroupFishScript", "AddGroupFish", false, false, true}},
        {19, 26, slots("AddFishLevel10")},
        {27, 30, slots("AddFishLevel14")},
        {31, 34, slots("AddFishLevel16")},
        {35, 40, slots("AddFishLevel14")},
    }};
    return table;
}

Component* componentOf(World& world, const LevelSpawner& s) {
    GameObject* holder = world.find(s.objectName);
    return holder ? holder->getComponent(s.className) : nullptr;
}

}  // namespace

const LevelSpawner* levelSpawnerOf(int level) {
    for (const Band& b : bands())
        if (level >= b.first && level <= b.last) return &b.spawner;
    return nullptr;
}

FishSlotsSpawner* fishSlotsOf(World& world, int level) {
    const LevelSpawner* s = levelSpawnerOf(level);
    if (!s || !s->fishSlots) return nullptr;
    return dynamic_cast<FishSlotsSpawner*>(componentOf(world, *s));
}

// For level 7, fishSlotsOf looks up AddFishLevel4 but this gives nullptr, because that row has
// growth off.
FishSlotsSpawner* growthSlotsOf(World& world, int level) {
    const LevelSpawner* s = levelSpawnerOf(level);
    return s && s->growth ? fishSlotsOf(world, level) : nullptr;
}

GroupSlots* groupSlotsOf(World& world, int level) {
    const LevelSpawner* s = levelSpawnerOf(level);
    if (!s || !s->groups) return nullptr;
    // May be null; dynamic_cast then yields null too, and the result is nullptr.
    Component* c = componentOf(world, *s);
    if (auto* four = dynamic_cast<AddFishLevel4*>(c)) return &four->groups;
    if (auto* g = dynamic_cast<AddgroupFishScript*>(c)) return &g->groups;
    return nullptr;
}

}  // namespace gr
