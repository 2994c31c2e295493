/*
 * Ties a scene object to one particle through a drop handle: fixedUpdate makes the particle,
 * lateUpdate copies its position back. made_ tells a particle not yet made from one that has died,
 * as the handle is empty in both cases.
 */
#include "platform/liquid/LiquidParticle.hpp"

#include "platform/GameObject.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

GR_REGISTER_COMPONENT(LiquidParticle);

void LiquidParticle::fields(FieldVisitor& v) {
    v("state", state);
    v("lifetime", lifetime);
    v("radius", radius);
    v("color", color);
    v("velocity", velocity);
}

void LiquidParticle::make() {
    made_ = true;
    Vec3 p = transform().position();
    LiquidWorld::SpawnInfo info;
    info.position = {p.x, p.y};
    info.velocity = velocity;
    info.state = state;
    info.color = color;
    info.radius = radius;
    info.lifetime = lifetime;
    drop_ = LiquidWorld::of(world()).spawn(info);
    if (!drop_) {
        // The liquid is full: the object has nothing to stand for.
        world().destroy(gameObject());
        return;
    }
    if (hasForce_) drop_.addForce(pendingForce_, pendingMode_);
    hasForce_ = false;
}

void LiquidParticle::fixedUpdate() {
    if (!made_) make();
}

void LiquidParticle::lateUpdate() {
    if (!made_) return;
    if (!drop_) {
        world().destroy(gameObject());
        return;
    }
    Vec2 p = drop_.position();
    Vec3 cur = transform().position();
    transform().setPosition({p.x, p.y, cur.z});
}

void LiquidParticle::onDisable() {
    // A particle without its object would be orphaned.
    drop_.destroy();
    // made_ stays set, so an object switched on again makes no second particle and its next
    // lateUpdate destroys it.
    drop_ = {};
}

void LiquidParticle::onDestroy() {
    drop_.destroy();
    drop_ = {};
}

void LiquidParticle::addForce(Vec2 force, ForceMode mode) {
    if (drop_) {
        drop_.addForce(force, mode);
    } else if (!made_) {
        // Waiting forces add up only while the mode stays the same. (1,0) then (2,0) gives (3,0),
        // but a change of mode drops the first and keeps (2,0).
        pendingForce_ = hasForce_ && pendingMode_ == mode ? pendingForce_ + force : force;
        pendingMode_ = mode;
        hasForce_ = true;
    }
}

void LiquidParticle::setLifetime(float seconds) {
    lifetime = seconds;
    drop_.setLifetime(seconds);
}

void LiquidParticle::setState(ParticleState s) {
    state = s;
    drop_.setState(s);
}

}  // namespace gr
