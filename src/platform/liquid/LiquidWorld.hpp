#pragma once
// The liquid: a 2D particle fluid that lives beside the Box2D world.
//
// Method: position-based "double density relaxation" on a spatial hash. Each
// physics step (0.02 s) is split into sub-steps, as many as the fastest particle
// needs to move under 1.5 radii per sub-step (at most `maxSubSteps`). Each
// sub-step:
//   1. the particles are binned into a hashed grid of cells one kernel wide and
//      the pairs closer than a kernel are listed (linear in the particle count);
//   2. viscosity acts on the pairs' velocities; gravity (scaled by the state);
//   3. positions are predicted, then relaxed: a pressure and a near-pressure
//      push pairs apart where the liquid is denser than at rest, and pull them
//      together where it is thinner (cohesion: drops, pools, a surface);
//   4. particles are pushed out of the solid Box2D shapes nearby (bodies moved
//      to that sub-step's time); the momentum a particle loses or gains there
//      goes to the body as an impulse: water weighs on what holds it, and a
//      moving body pushes the water in front of it.
// Then the emitters pour, lifetimes run out, contact notices and fill checks
// are delivered (outside Box2D's step, so handlers may create or destroy).
//
// The liquid runs at the end of every physics step (after the Box2D step and
// its trigger messages). Its draws come from a generator of its own, seeded from
// the world's seed at each scene load: a level repeats exactly for a seed. After warm-up a step
// allocates nothing (buffers keep their capacity).
//
// Trigger shapes are not seen: water passes through them. Shapes on disabled
// or non-simulated bodies are not seen either. Units: world units, seconds.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Math.hpp"
#include "platform/Random.hpp"
#include "platform/World.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace gr {

class Collider2D;
class LiquidWorld;

// What a particle is; each state has its own motion (see LiquidWorld::stateParams).
enum class ParticleState : int {
    Water = 0,  // flows, pools, splashes
    Steam = 1,  // rises, spreads, no cohesion; not counted by fill checks
    Lava = 2,   // thick and heavy: flows slowly, keeps its shape longer
};
constexpr int kParticleStateCount = 3;

// A handle on one particle. It reads as gone (alive() false, setters ignored,
// getters give defaults) once the particle has died and its slot was reused.
struct LiquidDrop {
    LiquidWorld* liquid = nullptr;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool alive() const;
    explicit operator bool() const { return alive(); }
    bool operator==(const LiquidDrop&) const = default;

    // The per-particle switch. Off: the particle is inert (does not move, is not
    // drawn, touches nothing, counts in no fill check) but keeps its slot and its
    // lifetime keeps running; on again, it carries on from where it was.
    bool enabled() const;
    void setEnabled(bool on);
    // Frees the slot now (the particle disappears).
    void destroy();

    Vec2 position() const;
    void setPosition(Vec2 p);
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    // Force: over the next step (velocity += f / mass * dt); Impulse: velocity += f / mass;
    // Acceleration / VelocityChange: the same without the mass.
    void addForce(Vec2 f, ForceMode mode = ForceMode::Force);
    float mass() const;

    ParticleState state() const;
    void setState(ParticleState s);
    // Seconds left; 0 or less: lives until destroyed.
    float lifetime() const;
    void setLifetime(float seconds);
    float age() const;  // seconds since it was made
    Color color() const;
    void setColor(Color c);
    float radius() const;
    // The emitter that made it (0 when made some other way), see LiquidEmitter::id().
    int source() const;
};

// The numbers of the fluid; change them before particles exist (or between levels).
struct LiquidSettings {
    // Particle spacing: the kernel is `kernelScale` times this radius wide. An
    // emitter that starts pouring into an empty liquid sets it to its own radius.
    float radius = 0.06f;
    float kernelScale = 3.0f;
    float restDensity = 2.2f;     // neighbours' weight at rest
    float stiffness = 0.03f;      // pressure per step (dimensionless, 0..0.2)
    float nearStiffness = 0.06f;  // near-pressure: keeps particles apart
    float density = 2.0f;         // mass per area: a particle weighs density * (2 radius)^2
    float maxSpeed = 14.0f;       // units per second
    int maxSubSteps = 4;
    int capacity = 8192;          // most live particles at once, all sources together
    float friction = 0.02f;       // against bodies (0..1 of the tangential speed per contact)
    float bounce = 0.0f;          // against bodies (0..1 of the normal speed)
    // Bottom of the world: particles falling below it die (they left the level).
    float killBelow = -50.0f;
};

// How one state moves.
struct ParticleStateParams {
    float gravityScale = 1;
    float viscosity = 0.1f;  // linear, on approaching pairs (0..1)
    float cohesion = 1;      // 0: the pressure only pushes (a gas)
    float drag = 0;          // per second
};

class LiquidWorld : public System {
public:
    explicit LiquidWorld(World& world);
    ~LiquidWorld() override;

    // The world's liquid, made on first use (it then steps with the physics).
    static LiquidWorld& of(World& world);
    static LiquidWorld* find(World& world);  // nullptr when none was made

    LiquidSettings settings;
    ParticleStateParams stateParams[kParticleStateCount];

    struct SpawnInfo {
        Vec2 position;
        Vec2 velocity;
        ParticleState state = ParticleState::Water;
        Color color{0.25f, 0.55f, 1.0f, 1.0f};
        float radius = 0;     // 0: settings.radius
        float lifetime = 0;   // 0: forever
        int source = 0;
    };
    // A new particle; an empty handle when the liquid is at capacity.
    LiquidDrop spawn(const SpawnInfo& info);

    // One step of dt seconds (the physics step calls it; tests and benches may too).
    void step(float dt);
    // Drops every particle (a scene unload does it too).
    void clear();

    // The liquid's own generator (an emitter's spread), seeded from the world's seed.
    Random& random() { return random_; }

    int liveCount() const { return live_; }  // enabled or not
    int enabledCount() const;
    // Enabled particles whose centre is inside a box given in a transform's frame
    // (local offset and size), skipping Steam.
    int countInBox(const Mat4& localToWorld, Vec2 offset, Vec2 size, float maxSpeed = 0) const;

    // Every live particle, in slot order (for drawing and tests).
    template <class F>
    void forEach(F&& f) {
        for (std::uint32_t i = 0; i < std::uint32_t(slots_.size()); ++i)
            if (slots_[i].live) f(LiquidDrop{this, i, slots_[i].generation});
    }

    // Particle contact notices: a particle began touching a solid shape (once per
    // particle and shape while they keep touching). Called after the step, in
    // particle order; the handle stays valid during the call.
    using ContactFn = std::function<void(LiquidDrop drop, Collider2D& other)>;
    int addContactListener(ContactFn fn);
    void removeContactListener(int id);
    // Called after each step's notices (fill checks, emitters' counters).
    int addStepListener(std::function<void()> fn);
    void removeStepListener(int id);

    // Numbers of the last step, for tests and benchmarks.
    struct Stats {
        int subSteps = 0, pairs = 0, shapes = 0, contacts = 0;
    };
    const Stats& stats() const { return stats_; }

    // Raw per-slot data for the surface (read only; `live` and `enabled` say which count).
    struct Slot {
        bool live = false, enabled = false;
        std::uint32_t generation = 0;
    };
    const std::vector<Slot>& slots() const { return slots_; }
    const std::vector<Vec2>& positions() const { return pos_; }
    const std::vector<Color>& colors() const { return color_; }
    const std::vector<float>& radii() const { return radius_; }
    const std::vector<ParticleState>& states() const { return state_; }

    // System
    void sceneUnloading() override { clear(); }
    // Every scene starts the liquid's draws afresh: a level plays the same whatever came before.
    void sceneLoaded() override;

    struct Impl;

private:
    friend struct LiquidDrop;
    bool valid(const LiquidDrop& d) const {
        return d.liquid == this && d.index < slots_.size() && slots_[d.index].live &&
               slots_[d.index].generation == d.generation;
    }
    void kill(std::uint32_t i);
    void deliver();

    World& world_;
    Random random_;
    int physicsListener_ = 0;
    int live_ = 0;
    Stats stats_;

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;  // free slots, reused last first
    // Per slot.
    std::vector<Vec2> pos_, prev_, vel_, force_;
    std::vector<Color> color_;
    std::vector<float> radius_, life_, age_;
    std::vector<ParticleState> state_;
    std::vector<int> source_;
    std::vector<Collider2D*> touching_;  // the shape it touched last step (compared, never used)

    std::unique_ptr<Impl> impl_;  // grid, pairs, shapes, listeners
};

}  // namespace gr
