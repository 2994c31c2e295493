#pragma once
// Plays its object's default animation and logs the names of its states.
#include "platform/GameObject.hpp"

namespace gr {

class TestAnimation : public Component {
    GR_COMPONENT(TestAnimation)
public:
    void start() override;
};

}  // namespace gr
