/*
 * Tops up the two group kinds on an endless timer made of two routines that start each other.
 * GroupSlots holds the templates, caps and live counts, while this component supplies the places
 * where groups enter.
 */
#include "content/AddgroupFishScript.hpp"

#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void AddgroupFishScript::fields(FieldVisitor& v) {
    v("groupFishPrefab1", groups.groupFishPrefab1);
    v("groupFishPrefab2", groups.groupFishPrefab2);
    v("numberGroupFish1", groups.numberGroupFish1);
    v("numberGroupFish2", groups.numberGroupFish2);
    v("numberGroupFish1curnet", groups.numberGroupFish1curnet);
    v("numberGroupFish2curnet", groups.numberGroupFish2curnet);
}

void AddgroupFishScript::start() { startRoutine("BeginCheckEndGame", BeginCheckEndGame()); }

// The first half of the period: 0.05 s here and 0.05 s in Wait make the 0.1 s between checks.
Routine AddgroupFishScript::BeginCheckEndGame() {
    co_await seconds(0.05f);
    startRoutine("Wait", Wait());
}

Routine AddgroupFishScript::Wait() {
    co_await seconds(0.05f);
    Check();
    // Keeps the loop going; without it Check would run only once.
    startRoutine("BeginCheckEndGame", BeginCheckEndGame());
}

void AddgroupFishScript::Check() {
    Random& r = world().random;
    // The callbacks pick the side, x 8 or -8, and a whole-number height from -5 to 4.
    groups.topUp(
        *this, [&r] { return r.range(0, 1) == 1 ? 8.0f : -8.0f; }, [&r] { return float(r.range(-5, 4)); });
}

GameObject* AddgroupFishScript::addGroupFish1(int x) {
    return GroupSlots::add(*this, groups.groupFishPrefab1.get(), float(x), float(world().random.range(-5, 4)));
}
GameObject* AddgroupFishScript::addGroupFish2(int x) {
    return GroupSlots::add(*this, groups.groupFishPrefab2.get(), float(x), float(world().random.range(-5, 4)));
}

GR_REGISTER_COMPONENT(AddgroupFishScript);

}  // namespace gr
