#pragma once
// Keeps its object at its start position relative to the camera's motion
// (both points are read in the same frame, so it stays where it started).
#include "platform/GameObject.hpp"

namespace gr {

class MoveFollowCameraScript : public Component {
    GR_COMPONENT(MoveFollowCameraScript)
public:
    Vec3 oldPoint, newPoint, originPoint;

    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;
};

}  // namespace gr
