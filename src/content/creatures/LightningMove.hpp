#pragma once
// Drifts an object about its box: toward a random target, a new one when near.
#include "platform/GameObject.hpp"

namespace gr {

class LightningMove : public Component {
    GR_COMPONENT(LightningMove)
public:
    float speed = 1;
    float maxX = 6, maxY = 4, minX = -6, minY = -4;

    void fields(FieldVisitor& v) override;
    void start() override { ResetTarget(); }
    void update() override;
    void ResetTarget();
    void WalkToCoordinate(Vec3 startPos1, Vec3 endPos1);

private:
    Vec3 target;
};

}  // namespace gr
