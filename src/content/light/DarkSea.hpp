#pragma once
// Draws a dark level's sea with the light material: the level controller puts a
// fresh background set in when it starts, so this waits for that set and gives
// each of its pictures the material once.
#include "platform/GameObject.hpp"

namespace gr {

class DarkSea : public Component {
    GR_COMPONENT(DarkSea)
public:
    MaterialRef lightMaterial;

    void fields(FieldVisitor& v) override;
    void update() override;

private:
    Ref<GameObject> lit_;  // the set given the material (found again if it goes)
};

}  // namespace gr
