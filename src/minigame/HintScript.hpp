#pragma once
// A hint drawing: a white line through the children of its object, in order.
#include "platform/GameObject.hpp"

namespace gr {

class LineRenderer;

class HintScript : public Component {
    GR_COMPONENT(HintScript)
public:
    void start() override;
    void update() override;

private:
    Ref<LineRenderer> line_;
};

}  // namespace gr
