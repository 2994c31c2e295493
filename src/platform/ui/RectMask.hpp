#pragma once
// Clips what its children draw (and where they take pointer hits) to its
// rectangle, as the viewport of a scroll view. Axis-aligned on screen.
#include "platform/Component.hpp"

namespace gr {

class RectMask : public Component {
    GR_COMPONENT(RectMask)
public:
    void awake() override;
};

}  // namespace gr
