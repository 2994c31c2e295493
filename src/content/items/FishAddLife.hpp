#pragma once
// The extra-life item: rises until the player's mouth takes it, then flies to
// the life icon ("Bg_Life") and gives a life on arrival, never above 3.
#include "platform/GameObject.hpp"

namespace gr {

class FishAddLife : public Component {
    GR_COMPONENT(FishAddLife)
public:
    float speed = 1;
    bool die = false;  // taken; on its way to the icon

    void fields(FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(Collider2D& other) override;

private:
    bool findTarget();
    Vec3 pTarget;
    // The icon found by name, looked up again whenever the scene's tree changed.
    Ref<GameObject> icon_;
    unsigned long long iconVersion_ = 0;
};

}  // namespace gr
