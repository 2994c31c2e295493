#pragma once
// The floating points label of a meal, and each of its digits: rises, and is
// gone after 3 s. Leading digits hide; the tens and units always show.
#include <vector>

#include "platform/GameObject.hpp"

namespace gr {

class ScoreFishScript : public Component {
    GR_COMPONENT(ScoreFishScript)
public:
    int scores = 0;
    int hang = 0;
    int k = 0;
    std::vector<SpriteRef> sprites;

    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;
};

}  // namespace gr
