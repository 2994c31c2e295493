#pragma once
// Names the buttons of a level grid "1", "2", "3", ... in child order.
#include "platform/GameObject.hpp"

namespace gr {

class LevelCounter : public Component {
    GR_COMPONENT(LevelCounter)
public:
    void update() override;
};

}  // namespace gr
