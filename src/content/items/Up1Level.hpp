#pragma once
// The 1-up item's trigger (on a child of the item): taken by the player's mouth,
// it adds a third of the level spawner's target and runs the growth check.
#include "platform/GameObject.hpp"

namespace gr {

class Up1Level : public Component {
    GR_COMPONENT(Up1Level)
public:
    Ref<GameObject> prefabPraticle;

    void fields(FieldVisitor& v) override { v("prefabPraticle", prefabPraticle); }
    void onTriggerEnter(Collider2D& other) override;

private:
    bool taken_ = false;  // one pick-up, whatever else touches it this frame
};

}  // namespace gr
