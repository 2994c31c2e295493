#pragma once
// A jellyfish: rises through the level and comes back in at the bottom, for the
// whole level. Fish that touch it (tag "Sua") stop while they touch.
#include "platform/GameObject.hpp"

namespace gr {

class SuaScript : public Component {
    GR_COMPONENT(SuaScript)
public:
    float speed = 1;
    float maxY = 7;
    bool stop = false;

    void fields(FieldVisitor& v) override;
    void start() override { maxY = 7; }
    void update() override;
};

}  // namespace gr
