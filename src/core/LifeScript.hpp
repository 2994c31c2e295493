#pragma once
// The lives picture: one sprite per number of lives, 0–3.
#include <vector>

#include "platform/GameObject.hpp"

namespace gr {

class LifeScript : public Component {
    GR_COMPONENT(LifeScript)
public:
    std::vector<SpriteRef> sprites;

    void fields(FieldVisitor& v) override { v("sprites", sprites); }
    void update() override;
};

}  // namespace gr
