#pragma once
// A decorative launcher: now and then it throws a copy of Target up from below,
// towards the middle, spinning.
#include "platform/GameObject.hpp"

namespace gr {

class Spawner : public Component {
    GR_COMPONENT(Spawner)
public:
    Ref<GameObject> Target;
    Vec3 forceScale{1, 1, 1};
    float minSpawnTime = 1;
    float maxSpawnTime = 3;
    float minYForceFraction = 1;
    float minXForceFraction = 0;

    void fields(FieldVisitor& v) override;
    void start() override;

    Routine SpawnLoop();
    GameObject* Throw();
};

}  // namespace gr
