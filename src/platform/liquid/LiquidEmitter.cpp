/*
 * Pours particles from a nozzle in step with the liquid. Enabling adds a step listener that calls
 * pour on each liquid step; StartEmit and StopEmit only switch whether pour does anything. Each
 * particle carries the emitter's id, which is how liveCount finds its own among all those in the
 * liquid.
 */
#include "platform/liquid/LiquidEmitter.hpp"

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

GR_REGISTER_COMPONENT(LiquidEmitter);
GR_METHOD(LiquidEmitter, StartEmit);
GR_METHOD(LiquidEmitter, StopEmit);

namespace {
int g_nextEmitterId = 1;
}

void LiquidEmitter::fields(FieldVisitor& v) {
    v("rate", rate);
    v("speed", speed);
    v("direction", direction);
    v("spread", spread);
    v("width", width);
    v("particleRadius", particleRadius);
    v("maxParticles", maxParticles);
    v("totalParticles", totalParticles);
    v("lifetime", lifetime);
    v("state", state);
    v("color", color);
    v("playOnStart", playOnStart);
}

void LiquidEmitter::onEnable() {
    // The id outlasts a disable, so particles made earlier still count as this emitter's; 0 means
    // none given yet.
    if (id_ == 0) id_ = g_nextEmitterId++;
    liquid_ = &LiquidWorld::of(world());
    if (!listener_) listener_ = liquid_->addStepListener([this] { pour(world().time.fixedDeltaTime); });
}

void LiquidEmitter::onDisable() {
    if (liquid_ && listener_) liquid_->removeStepListener(listener_);
    listener_ = 0;
}

void LiquidEmitter::onDestroy() { onDisable(); }

void LiquidEmitter::start() {
    if (playOnStart) StartEmit();
}

// The emitted count isn't reset, so a tap that has reached its total stops again at its next pour.
void LiquidEmitter::StartEmit() {
    if (emitting_) return;
    emitting_ = true;
    LiquidWorld& l = LiquidWorld::of(world());
    // The first tap to pour into an empty liquid sets its spacing.
    if (l.liveCount() == 0 && particleRadius > 0 && std::isfinite(particleRadius)) l.settings.radius = particleRadius;
}

void LiquidEmitter::StopEmit() {
    emitting_ = false;
    owed_ = 0;
}

int LiquidEmitter::liveCount() const {
    if (!liquid_) return 0;
    int n = 0;
    liquid_->forEach([&](LiquidDrop d) { n += d.source() == id_; });
    return n;
}

void LiquidEmitter::pour(float dt) {
    if (!emitting_ || !liquid_ || !(rate > 0) || !std::isfinite(rate)) return;
    if (totalParticles > 0 && emitted_ >= totalParticles) {
        emitting_ = false;
        return;
    }
    // Whole particles are made and the fraction is carried over: at 120 a second and a step of
    // 0.02 s, 2.4 are owed, 2 are due and 0.4 waits.
    owed_ += rate * dt;
    int due = int(owed_);
    if (due <= 0) return;
    // Taken off before the loop, so particles held back by a limit are dropped, not poured later
    // in a burst.
    owed_ -= float(due);
    int alive = liveCount();
    Random& rnd = liquid_->random();
    Transform& t = transform();
    Vec3 dir3 = t.transformDirection({direction.x, direction.y, 0});
    Vec2 dir{dir3.x, dir3.y};
    float len = dir.magnitude();
    // A direction with almost no length in the plane falls back to straight down.
    dir = len > 1e-6f ? dir / len : Vec2{0, -1};
    Vec2 across{-dir.y, dir.x};
    Vec3 scale = t.lossyScale();
    float w = width * std::abs(scale.x);
    Vec3 origin = t.position();
    for (int k = 0; k < due; ++k) {
        if (alive >= maxParticles || (totalParticles > 0 && emitted_ >= totalParticles)) break;
        float ang = rnd.range(-spread, spread) * 3.14159265f / 180.0f;
        float c = std::cos(ang), s = std::sin(ang);
        Vec2 d{c * dir.x - s * dir.y, s * dir.x + c * dir.y};
        float off = rnd.range(-0.5f, 0.5f) * w;
        LiquidWorld::SpawnInfo info;
        // Spread the drops of one step along their path, so a fast tap comes out as a stream.
        float lead = dt * float(k) / float(due);
        // With dt 0.02, speed 2.5 and 2 particles due, the second starts 0.025 further along its
        // path.
        info.position = Vec2{origin.x, origin.y} + across * off + d * (speed * lead);
        info.velocity = d * speed;
        info.state = state;
        info.color = color;
        info.radius = particleRadius;
        info.lifetime = lifetime;
        info.source = id_;
        // A refused spawn ends this step's pouring and isn't counted.
        if (!liquid_->spawn(info)) break;
        ++emitted_;
        ++alive;
    }
}

}  // namespace gr
