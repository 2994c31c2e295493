#pragma once
// Marks a particle effect of the level scenes. No behaviour.
#include "platform/GameObject.hpp"

namespace gr {

class PEDestoryTimed : public Component {
    GR_COMPONENT(PEDestoryTimed)
};

}  // namespace gr
