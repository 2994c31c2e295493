#pragma once
// Switches objects on when the water starts (a level's extra taps pour from then on).
#include <vector>

#include "platform/GameObject.hpp"

namespace gr {

class ActivateOnDropWater : public Component {
    GR_COMPONENT(ActivateOnDropWater)
public:
    std::vector<Ref<GameObject>> targets;

    void fields(FieldVisitor& v) override { v("targets", targets); }
    void start() override;
};

}  // namespace gr
