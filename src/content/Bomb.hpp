#pragma once
// The bomb item: the player's eating rules handle its contact and call AddEffectBomb.
#include "platform/GameObject.hpp"

namespace gr {

class Bomb : public Component {
    GR_COMPONENT(Bomb)
public:
    Ref<GameObject> effectBomb;

    void fields(FieldVisitor& v) override { v("effectBomb", effectBomb); }
    // The explosion at the bomb, gone after 3 s, and its sound.
    void AddEffectBomb();
};

}  // namespace gr
