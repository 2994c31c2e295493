#pragma once
// One digit of the in-level clock (k: 0 a fixed sprite, 1 minutes, 2 tens and 3 units of seconds).
#include <vector>

#include "platform/GameObject.hpp"

namespace gr {

class TimeScript : public Component {
    GR_COMPONENT(TimeScript)
public:
    float time = 0;
    std::vector<SpriteRef> sprites;
    int k = 0;

    void fields(FieldVisitor& v) override;
    void start() override { time = 0; }
    void update() override;
    // The sprite index this digit shows at a time (whole seconds, halves to the even one).
    static int digitAt(float seconds, int k);
};

}  // namespace gr
