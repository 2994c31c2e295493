/*
 * Runs two fish slots through the base spawner and tops up two group kinds in the same pass, so
 * both share one timer.
 */
#include "content/AddFishLevel4.hpp"

#include "platform/Registry.hpp"

namespace gr {

// Replaces the base's fields as a whole: declareSlots and memberFields are not called, so each
// scene field must be listed here.
void AddFishLevel4::fields(FieldVisitor& v) {
    v("fishPrefab1", fishPrefab[0]);
    v("fishPrefab2", fishPrefab[1]);
    v("groupFishPrefab1", groups.groupFishPrefab1);
    v("groupFishPrefab2", groups.groupFishPrefab2);
    v("numberFish1", numberFish[0]);
    v("numberFish2", numberFish[1]);
    v("numberGroupFish1", groups.numberGroupFish1);
    v("numberGroupFish2", groups.numberGroupFish2);
    v("numberFish1curnet", numberFishCurnet[0]);
    v("numberFish2curnet", numberFishCurnet[1]);
    v("numberGroupFish1curnet", groups.numberGroupFish1curnet);
    v("numberGroupFish2curnet", groups.numberGroupFish2curnet);
    v("scoreFish1", scoreFish[0]);
    v("scoreFish2", scoreFish[1]);
    v("maxScoreFishPlayer", maxScoreFishPlayer);
}

void AddFishLevel4::Check() {
    FishSlotsSpawner::Check();  // fish 1, fish 2, then the groups
    // Groups enter like the fish: at x 15 or -15, at a whole-number height from -5 to 4.
    groups.topUp(
        *this, [this] { return world().random.range(0, 1) == 1 ? spawnX() : -spawnX(); }, [this] { return drawY(); });
}

GR_REGISTER_COMPONENT(AddFishLevel4);

}  // namespace gr
