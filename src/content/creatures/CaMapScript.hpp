#pragma once
// The shark: crosses the level in a straight line (deriction 1 right, 2 left)
// and is gone beyond ±maxX.
#include "platform/GameObject.hpp"

namespace gr {

class CaMapScript : public Component {
    GR_COMPONENT(CaMapScript)
public:
    int deriction = 1;
    float speed = 2;
    float maxX = 6.5f;
    bool isMatVong = false;

    void fields(FieldVisitor& v) override;
    void update() override;
};

}  // namespace gr
