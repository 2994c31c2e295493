#pragma once
// A pearl in a clam: worth `point` to the player's body; eaten, the clam shows empty.
#include "platform/GameObject.hpp"

namespace gr {

class NgocScript : public Component {
    GR_COMPONENT(NgocScript)
public:
    Ref<GameObject> trai;
    Ref<GameObject> scoreFishPrefab;
    int point = 100;

    void fields(FieldVisitor& v) override;
    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace gr
