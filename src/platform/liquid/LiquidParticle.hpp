#pragma once
// A scene object that is one particle of the liquid (the "DynamicParticle"
// template): game code clones it, places it, pushes it, and gives it a lifetime
// and a state. The particle is made at the object's position at the first
// physics step after the object is enabled; from then on the object follows
// the particle, and is destroyed when the particle dies (lifetime over, fallen
// out of the level, destroyed). Switched off (drop().setEnabled(false)), the
// particle stays inert with its object until its lifetime ends.
//
// Calls made before the particle exists (a force, a state, a lifetime) are kept
// and applied when it is made.
#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/liquid/LiquidWorld.hpp"

namespace gr {

class LiquidParticle : public Component {
    GR_COMPONENT(LiquidParticle)

public:
    ParticleState state = ParticleState::Water;
    float lifetime = 0;  // seconds; 0: forever
    float radius = 0;    // 0: the liquid's radius
    Color color{0.25f, 0.55f, 1.0f, 1.0f};
    Vec2 velocity{};     // when made

    void fields(FieldVisitor& v) override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;

    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void setLifetime(float seconds);
    void setState(ParticleState s);
    // Empty until the particle is made, and again once it died.
    LiquidDrop drop() const { return drop_; }

private:
    void make();
    LiquidDrop drop_;
    bool made_ = false;
    Vec2 pendingForce_{};
    ForceMode pendingMode_ = ForceMode::Force;
    bool hasForce_ = false;
};

}  // namespace gr
