#pragma once
// The speed item: rises and leaves above y = 8. Taken, it boosts the player
// 1.5 times for 5 s (never stacking) and is worth 50 points either way.
#include "platform/GameObject.hpp"

namespace gr {

class ItemSpeedScript : public Component {
    GR_COMPONENT(ItemSpeedScript)
public:
    float speed = 1;
    Ref<GameObject> prefabThunder;
    Ref<GameObject> scoreFishPrefab;

    void fields(FieldVisitor& v) override;
    void awake() override;
    void update() override;
    void onTriggerEnter(Collider2D& other) override;
    void AddThunder();

private:
    bool taken_ = false;  // one pick-up, whatever else touches it this frame
};

}  // namespace gr
