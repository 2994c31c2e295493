#pragma once
// The pencil's wobble: each axis swings around its start angle by a sine of the game time.
#include "platform/GameObject.hpp"

namespace gr {

class TrignometricRotation : public Component {
    GR_COMPONENT(TrignometricRotation)
public:
    Vec3 AngleLimit{}, RotationFrequency{};
    Vec3 StartRotation{}, FinalRotation{};

    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;
};

}  // namespace gr
