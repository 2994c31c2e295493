#pragma once
// The touch marker: the object the player's fish rides on during a touch drag.
#include "platform/GameObject.hpp"

namespace gr {

class TouchPoint : public Component {
    GR_COMPONENT(TouchPoint)
public:
    void EndTouch();
};

}  // namespace gr
