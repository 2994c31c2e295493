#pragma once
// Sets the gravity of the three-dimensional bodies every frame.
#include "platform/GameObject.hpp"

namespace gr {

class PhysicsTweaker : public Component {
    GR_COMPONENT(PhysicsTweaker)
public:
    Vec3 MyGravity{0, -9.81f, 0};

    void fields(FieldVisitor& v) override { v("MyGravity", MyGravity); }
    void update() override;
};

}  // namespace gr
