#pragma once
// The jellyfish timer: one jellyfish every timeDelay seconds until numberMax have
// come (a total for the level: jellyfish never leave).
#include "platform/GameObject.hpp"

namespace gr {

class AddSuaScript : public Component {
    GR_COMPONENT(AddSuaScript)
public:
    int numberMax = 3;
    int numberNow = 0;
    float timeDelay = 5;
    float timeNow = 0;
    Ref<GameObject> suaPrefab;
    float maxX = 5;
    float minY = -7;
    bool isBongToi = false;
    MaterialRef lightMaterial;

    void fields(FieldVisitor& v) override;
    void update() override;
};

}  // namespace gr
