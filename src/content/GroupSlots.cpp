/*
 * Keeps two kinds of fish groups up to their caps: topUp adds at most one group of each kind per
 * call and raises its live count, and emptied lowers the count again by the clone's name.
 */
#include "content/GroupSlots.hpp"

#include "platform/World.hpp"

namespace gr {

void GroupSlots::topUp(Component& owner, const std::function<float()>& drawX, const std::function<float()>& drawY) {
    if (numberGroupFish1curnet < numberGroupFish1) {
        // Drawn in its own statement because C++ leaves the order of argument evaluation open;
        // this way x comes before y.
        float x = drawX();
        add(owner, groupFishPrefab1.get(), x, drawY());
        numberGroupFish1curnet += 1;
    }
    if (numberGroupFish2curnet < numberGroupFish2) {
        float x = drawX();
        add(owner, groupFishPrefab2.get(), x, drawY());
        numberGroupFish2curnet += 1;
    }
}

void GroupSlots::emptied(const std::string& groupName) {
    if (groupName == "GroupFish1(Clone)") numberGroupFish1curnet -= 1;
    else if (groupName == "GroupFish2(Clone)") numberGroupFish2curnet -= 1;
}

GameObject* GroupSlots::add(Component& owner, GameObject* templ, float x, float y) {
    if (!templ) {
        Log::error(std::string(owner.typeName()) + " on " + owner.gameObject()->path() + ": a group kind has no template");
        return nullptr;
    }
    return owner.world().instantiate(templ, Vec3{x, y, -1});
}

}  // namespace gr
