#pragma once
// A tap that makes its own particles from the "DynamicParticle" template: one
// per frame at most, one each SPAWN_INTERVAL, for 3 seconds.
#include <limits>

#include "platform/GameObject.hpp"
#include "platform/liquid/LiquidWorld.hpp"

namespace gr {

class ParticleGenerator : public Component {
    GR_COMPONENT(ParticleGenerator)
public:
    static constexpr float pourSeconds = 3.0f;
    static constexpr float jitter = 0.001f;

    float SPAWN_INTERVAL = 0.01f;
    float lastSpawnTime = std::numeric_limits<float>::lowest();
    float PARTICLE_LIFETIME = 3.0f;
    Vec2 particleForce{};
    ParticleState particlesState = ParticleState::Water;
    Ref<GameObject> particlesParent;

    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;

    void TapClose();
    int made() const { return made_; }

private:
    int made_ = 0;
};

}  // namespace gr
