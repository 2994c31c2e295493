#pragma once
// The two group kinds of levels 7–8 and 15–18: the templates (objects named
// "GroupFish1" and "GroupFish2", so their copies are recognised by name), the
// caps and the live counts, which a group lowers when its last member is eaten.
#include <functional>

#include "platform/GameObject.hpp"

namespace gr {

struct GroupSlots {
    Ref<GameObject> groupFishPrefab1, groupFishPrefab2;
    int numberGroupFish1 = 0, numberGroupFish2 = 0;
    int numberGroupFish1curnet = 0, numberGroupFish2curnet = 0;

    // Adds one group of each kind that is below its cap, kind 1 first.
    void topUp(Component& owner, const std::function<float()>& drawX, const std::function<float()>& drawY);
    // A group of this name ("GroupFish1(Clone)" or "GroupFish2(Clone)") lost its last member.
    void emptied(const std::string& groupName);
    // One group at (x, y, -1); an error line and nothing when the kind has no template.
    static GameObject* add(Component& owner, GameObject* templ, float x, float y);
};

}  // namespace gr
