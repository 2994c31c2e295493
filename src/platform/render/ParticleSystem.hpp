#pragma once
// Plays a particle effect described in data (particles/<effect>.json), with
// optional overrides of any of its settings in the scene data:
//   { "type": "ParticleSystem", "effect": "bubbles", "overrides": { "emission": { "rate": 4 } } }
// Simulates in its update() on the game clock (or unscaled, if the effect says
// so), with the renderer's effects generator (seeded from the world's seed), so
// headless runs repeat exactly and effects never shift the game's own draws.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/render/Drawable.hpp"
#include "platform/render/ParticleEffect.hpp"

namespace gr {

class Sprite;
class Material;

class ParticleSystem : public Component, public Drawable {
    GR_COMPONENT(ParticleSystem)
public:
    std::string effect;         // name under particles/, without ".json"; empty: the overrides alone
    nlohmann::json overrides;   // merged over the effect's JSON (an object; null for none)
    bool playOnAwake = true;    // play each time the object becomes active
    int sortingOrder = 0;
    MaterialRef material;

    void fields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    // Play, stop and clear act on the systems of the children too unless told not to.
    void play(bool withChildren = true);
    // Stops emitting; the particles alive live out their lives unless cleared.
    void stop(bool withChildren = true, bool clearParticles = false);
    void clear(bool withChildren = true);
    // Playing: from play() until stopped, or until a non-looping effect has
    // emitted for its duration and its last particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    int particleCount() const { return int(main_.particles.size()); }
    // Emits now, whether playing or not.
    void emit(int count);
    // The settings in use; code may change them (they last until effect or overrides change).
    ParticleEffect& settings();
    // Seconds into the current cycle.
    float time() const { return time_; }
    // Advances the simulation by dt seconds (update() does this every frame).
    void simulate(float dt);

    struct Particle {
        Vec3 position;  // world, or the emitter's own space when simulating locally
        Vec3 velocity;
        float age = 0, life = 1, size = 0.2f, rotation = 0, angularVelocity = 0, phase = 0;
        Color color;
        int sprite = 0;
        float trailCarry[3] = {0, 0, 0};  // sub-emitter trails: particles owed
    };
    // The system's own particles (not those of its sub-emitters).
    const std::vector<Particle>& particles() const { return main_.particles; }
    // Every particle alive, sub-emitters' included.
    int totalParticleCount() const;

    // Drawable
    GameObject* drawableObject() const override { return gameObject(); }
    int drawSortingOrder() const override { return sortingOrder; }
    bool prepare(const DrawContext& ctx) override;
    float drawDepth() const override { return depth_; }
    void draw(DrawContext& ctx) override;

private:
    // One effect's particles: the system's own, or those of a sub-emitter.
    struct Pool {
        ParticleEffect fx;
        std::vector<Sprite*> sprites;
        std::vector<Particle> particles;
        ParticleEffect::Sub sub;  // how a sub-emitter's particles are born
    };
    bool load();
    bool loadPool(Pool& pool, const nlohmann::json& j, const std::string& label);
    // A new particle of the pool at m (the emitter's matrix, or a point), in the pool's space.
    void emitInto(Pool& pool, const Mat4& m, bool worldSpace, float scale, const Color* inherit);
    void emitOne();
    void emitSpan(float t0, float t1);
    void integrate(Pool& pool, float dt, bool spawnSubs);
    void drawPool(DrawContext& ctx, Pool& pool, bool worldSpace);
    bool anyAlive() const;

    Pool main_;
    ParticleEffect& fx_ = main_.fx;
    std::vector<Pool> subs_;
    bool loaded_ = false, valid_ = false;
    std::string loadedEffect_;
    nlohmann::json loadedOverrides_;
    Material* material_ = nullptr;
    std::string materialName_;
    bool materialResolved_ = false;

    bool playing_ = false, emitting_ = false;
    float time_ = 0, delay_ = 0, emitCarry_ = 0;
    float depth_ = 0;
};

}  // namespace gr
