#pragma once
// The item timers of a level: a fixed number of slow, 1-up and bomb items, each
// kind on its own interval. A kind with count n and interval d comes at
// (1 + d), 2(1 + d), … n(1 + d) seconds of game time.
#include "platform/GameObject.hpp"

namespace gr {

class AddItems : public Component {
    GR_COMPONENT(AddItems)
public:
    Ref<GameObject> prefabSlowItem, prefab1UpItem, prefabBombItem;
    int numberSlowItem = 0, number1UpItem = 0, numberBombItem = 0;
    float timeDelayAddSlowItem = 10, timeDelayAdd1UpItem = 10, timeDelayAddBombItem = 10;
    float minX = -6, MaxX = 6, minY = -4, maxY = 4;
    MaterialRef lightMaterial;  // dark levels: given to every item

    void fields(FieldVisitor& v) override;
    void start() override { BeginAdd(); }
    void BeginAdd();
    Routine BeginAddSlowItem();
    Routine AddSlowItem();
    Routine BeginAdd1UpItem();
    Routine Add1UpItem();
    Routine BeginAddBombItem();
    Routine AddBombItem();

private:
    GameObject* release(GameObject* templ, Vec3 at);
};

}  // namespace gr
