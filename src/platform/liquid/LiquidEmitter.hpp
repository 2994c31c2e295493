#pragma once
// A tap of the liquid: once told to start (StartEmit, by code or by a scene
// binding, or at start with playOnStart), it pours `rate` particles a second
// from its position, across a nozzle `width` wide, at `speed` along `direction`
// (in the object's own axes: the emitter turns with its object) with a random
// spread of ±`spread` degrees. It stops by itself after `totalParticles` (0: never)
// and holds back while `maxParticles` of its particles are alive.
//
// New particles take the fields as they are at that moment: a changed `color`
// (a lava tap cycling its colours) reaches the next particles only.
// Particles are made during the liquid's step, so pouring follows game time
// and stands still when the game clock is paused.
#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/liquid/LiquidWorld.hpp"

namespace gr {

class LiquidEmitter : public Component {
    GR_COMPONENT(LiquidEmitter)

public:
    float rate = 120.0f;             // particles per second
    float speed = 2.5f;              // units per second
    Vec2 direction{0, -1};           // local axes; normalised when used
    float spread = 4.0f;             // degrees, either side
    float width = 0.12f;             // nozzle width (world units, before the object's scale)
    float particleRadius = 0.06f;
    int maxParticles = 1500;         // alive at once from this emitter
    int totalParticles = 0;          // 0: pours until stopped
    float lifetime = 0;              // seconds; 0: forever
    ParticleState state = ParticleState::Water;
    Color color{0.25f, 0.55f, 1.0f, 1.0f};
    bool playOnStart = false;

    void fields(FieldVisitor& v) override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void StartEmit();  // bindable; starting again after a stop carries on counting
    void StopEmit();   // bindable
    bool isEmitting() const { return emitting_; }
    void setColor(Color c) { color = c; }
    int emittedCount() const { return emitted_; }
    int liveCount() const;  // its particles still alive
    // Tags its particles (LiquidDrop::source()); unique within the run.
    int id() const { return id_; }

private:
    void pour(float dt);
    LiquidWorld* liquid_ = nullptr;
    int listener_ = 0;
    int id_ = 0;
    bool emitting_ = false;
    int emitted_ = 0;
    float owed_ = 0;  // particles due but not yet made
};

}  // namespace gr
