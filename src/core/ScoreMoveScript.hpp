#pragma once
// Kept for the level data that carries it; it does nothing.
#include "platform/GameObject.hpp"

namespace gr {

class ScoreMoveScript : public Component {
    GR_COMPONENT(ScoreMoveScript)
};

}  // namespace gr
