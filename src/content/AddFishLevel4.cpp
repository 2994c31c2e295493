#include "content/AddFishLevel4.hpp"

#include "platform/Registry.hpp"

namespace gr {

void AddFishLevel4::fields(FieldVisitor& v) {
    v("fishPrefab1", fishPrefab[0]);
    v("fishPrefab2", fishPrefab[1]);
    v("groupFishPrefab1", groupFishPrefab1);
    v("groupFishPrefab2", groupFishPrefab2);
    v("numberFish1", numberFish[0]);
    v("numberFish2", numberFish[1]);
    v("numberGroupFish1", numberGroupFish1);
    v("numberGroupFish2", numberGroupFish2);
    v("numberFish1curnet", numberFishCurnet[0]);
    v("numberFish2curnet", numberFishCurnet[1]);
    v("numberGroupFish1curnet", numberGroupFish1curnet);
    v("numberGroupFish2curnet", numberGroupFish2curnet);
    v("scoreFish1", scoreFish[0]);
    v("scoreFish2", scoreFish[1]);
    v("maxScoreFishPlayer", maxScoreFishPlayer);
}

void AddFishLevel4::Check() {
    FishSlotsSpawner::Check();  // fish 1, fish 2
    auto side = [this] { return world().random.range(0, 1) == 1 ? spawnX() : -spawnX(); };
    if (numberGroupFish1curnet < numberGroupFish1) {
        addGroupFish1(side());
        numberGroupFish1curnet += 1;
    }
    if (numberGroupFish2curnet < numberGroupFish2) {
        addGroupFish2(side());
        numberGroupFish2curnet += 1;
    }
}

GameObject* AddFishLevel4::addGroup(GameObject* templ, float x) {
    float y = drawY();
    if (!templ) {
        Log::error("AddFishLevel4 on " + gameObject()->path() + ": a group slot has no template");
        return nullptr;
    }
    return world().instantiate(templ, Vec3{x, y, -1});
}

GR_REGISTER_COMPONENT(AddFishLevel4);

}  // namespace gr
