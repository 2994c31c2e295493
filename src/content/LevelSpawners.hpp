#pragma once
// Which spawner fills each ocean level, written once. The eating and growth
// rules, the counters of dying fish and groups, and --check-data all look the
// level's spawner up here, so a level and its spawner cannot drift apart.
#include <string>

#include "platform/World.hpp"

namespace gr {

class FishSlotsSpawner;
struct GroupSlots;

struct LevelSpawner {
    std::string className;   // the component class the level's scene must carry
    std::string objectName;  // the scene object it sits on
    bool fishSlots = false;  // a FishSlotsSpawner (all but the group spawner)
    bool growth = false;     // its slots 3 and 4 set the player's two growth steps
    bool groups = false;     // it keeps the two group kinds
};

// The spawner of ocean level `level` (1–40); nullptr for any other number.
const LevelSpawner* levelSpawnerOf(int level);

// The level's fish-slot spawner as found in `world`, or nullptr when the level
// has none (groups only) or the scene lacks it.
FishSlotsSpawner* fishSlotsOf(World& world, int level);
// The same, only where the slots also set the growth steps.
FishSlotsSpawner* growthSlotsOf(World& world, int level);
// The level's group kinds (levels 7–8 and 15–18), or nullptr.
GroupSlots* groupSlotsOf(World& world, int level);

}  // namespace gr
