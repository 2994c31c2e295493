#include "content/AddgroupFishScript.hpp"

#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void AddgroupFishScript::fields(FieldVisitor& v) {
    v("groupFishPrefab1", groupFishPrefab1);
    v("groupFishPrefab2", groupFishPrefab2);
    v("numberGroupFish1", numberGroupFish1);
    v("numberGroupFish2", numberGroupFish2);
    v("numberGroupFish1curnet", numberGroupFish1curnet);
    v("numberGroupFish2curnet", numberGroupFish2curnet);
}

void AddgroupFishScript::start() { startRoutine("BeginCheckEndGame", BeginCheckEndGame()); }

Routine AddgroupFishScript::BeginCheckEndGame() {
    co_await seconds(0.05f);
    startRoutine("Wait", Wait());
}

Routine AddgroupFishScript::Wait() {
    co_await seconds(0.05f);
    Check();
    startRoutine("BeginCheckEndGame", BeginCheckEndGame());
}

void AddgroupFishScript::Check() {
    auto side = [this] { return world().random.range(0, 1) == 1 ? 8 : -8; };
    if (numberGroupFish1curnet < numberGroupFish1) {
        addGroupFish1(side());
        numberGroupFish1curnet += 1;
    }
    if (numberGroupFish2curnet < numberGroupFish2) {
        addGroupFish2(side());
        numberGroupFish2curnet += 1;
    }
}

GameObject* AddgroupFishScript::addGroupFish1(int x) { return add(groupFishPrefab1.get(), x); }
GameObject* AddgroupFishScript::addGroupFish2(int x) { return add(groupFishPrefab2.get(), x); }

GameObject* AddgroupFishScript::add(GameObject* templ, int x) {
    int y = world().random.range(-5, 4);
    if (!templ) {
        Log::error("AddgroupFishScript on " + gameObject()->path() + ": a group kind has no template");
        return nullptr;
    }
    return world().instantiate(templ, Vec3{float(x), float(y), -1});
}

GR_REGISTER_COMPONENT(AddgroupFishScript);

}  // namespace gr
