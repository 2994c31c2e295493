/*
 * Gives game code its handle on a Box2D body: enabling registers the component with the physics
 * world, disabling or destroying it takes it out again. Velocities and forces go straight to the
 * body, while type, mass and simulation changes are stored in fields and applied by a sync. Until
 * a body exists, velocities wait in pending values and forces are dropped. Angles are degrees at
 * this interface and radians towards Box2D.
 */
#include "platform/physics/Rigidbody2D.hpp"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/physics/Collider2D.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

GR_REGISTER_COMPONENT(Rigidbody2D);

namespace {
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

void Rigidbody2D::fields(FieldVisitor& v) {
    v("bodyType", bodyType);
    v("simulated", simulated);
    v("gravityScale", gravityScale);
    v("linearDrag", linearDrag);
    v("angularDrag", angularDrag);
    v("mass", massSetting);
    v("useAutoMass", useAutoMass);
    v("fixedRotation", fixedRotation);
    v("continuous", continuous);
}

void Rigidbody2D::onEnable() { world().physics().addBody(this); }

void Rigidbody2D::onDisable() {
    if (phys_) phys_->removeBody(this);
}

Rigidbody2D::~Rigidbody2D() {
    if (phys_) phys_->removeBody(this);
}

// Logs one message per component in total. All checks share the flag, so a bad force after a bad
// velocity is ignored silently.
void Rigidbody2D::report(const std::string& what) {
    if (reported_) return;
    reported_ = true;
    Log::error("Rigidbody2D on " + gameObject()->path() + ": " + what);
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? Vec2{body_->GetLinearVelocity().x, body_->GetLinearVelocity().y} : pendingVelocity_;
}

void Rigidbody2D::setVelocity(Vec2 v) {
    if (!finite(v)) {
        report(logLine("velocity (", v.x, ", ", v.y, ") is not a finite number; ignored"));
        return;
    }
    if (body_) body_->SetLinearVelocity({v.x, v.y});
    else pendingVelocity_ = v;
}

// The pending value is kept in radians, as in Box2D, so both sources take the same conversion.
float Rigidbody2D::angularVelocity() const {
    return (body_ ? body_->GetAngularVelocity() : pendingAngularVelocity_) * kRad2Deg;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) {
        report(logLine("angular velocity ", degreesPerSecond, " is not a finite number; ignored"));
        return;
    }
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
    else pendingAngularVelocity_ = degreesPerSecond * kDeg2Rad;
}

void Rigidbody2D::addForce(Vec2 f, ForceMode mode) {
    if (!finite(f)) {
        report(logLine("force (", f.x, ", ", f.y, ") is not a finite number; ignored"));
        return;
    }
    // Only dynamic bodies react to forces; for others, or before a body exists, the call does
    // nothing and nothing is kept for later.
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    float m = body_->GetMass();
    switch (mode) {
        case ForceMode::Force: body_->ApplyForceToCenter({f.x, f.y}, true); break;
        case ForceMode::Impulse: body_->ApplyLinearImpulseToCenter({f.x, f.y}, true); break;
        // Box2D divides by the mass, so multiplying first cancels it: 10 on a body of mass 2 is
        // applied as force 20 and accelerates it by 10.
        case ForceMode::Acceleration: body_->ApplyForceToCenter({f.x * m, f.y * m}, true); break;
        case ForceMode::VelocityChange: body_->ApplyLinearImpulseToCenter({f.x * m, f.y * m}, true); break;
    }
}

void Rigidbody2D::addTorque(float torque, ForceMode mode) {
    if (!std::isfinite(torque)) {
        report(logLine("torque ", torque, " is not a finite number; ignored"));
        return;
    }
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Box2D reports inertia about the body's origin, but torque acts about the centre of mass, so
    // the offset part is taken off. With mass 2, a centre 1 unit away and a reported 5, 3 remains.
    float inertia = body_->GetInertia() - body_->GetMass() * b2Dot(body_->GetLocalCenter(), body_->GetLocalCenter());
    switch (mode) {
        case ForceMode::Force: body_->ApplyTorque(torque, true); break;
        case ForceMode::Impulse: body_->ApplyAngularImpulse(torque, true); break;
        case ForceMode::Acceleration: body_->ApplyTorque(torque * inertia, true); break;
        case ForceMode::VelocityChange: body_->ApplyAngularImpulse(torque * inertia, true); break;
    }
}

float Rigidbody2D::mass() {
    if (!phys_) return massSetting;
    // Syncing first lets colliders and fields changed since the last step count. Box2D gives
    // non-dynamic bodies zero mass, hence the fallback to the setting.
    phys_->syncTransforms();
    return body_->GetType() == b2_dynamicBody ? body_->GetMass() : massSetting;
}

void Rigidbody2D::setMass(float m) {
    if (!std::isfinite(m) || m <= 0) {
        report(logLine("mass ", m, " is not positive; ignored"));
        return;
    }
    // Automatic mass is switched off before the sync, which would otherwise use the computed mass
    // in place of m.
    useAutoMass = false;
    massSetting = m;
    if (phys_) phys_->syncTransforms();
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    bodyType = type;
    if (phys_) phys_->syncTransforms();
}

void Rigidbody2D::setSimulated(bool on) {
    simulated = on;
    if (phys_) phys_->syncTransforms();
}

// Reads the body without syncing, so a transform just moved by code shows here only after the next
// sync.
Vec2 Rigidbody2D::position() const {
    if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
    return gameObject() ? transform().position().xy() : Vec2{};
}

float Rigidbody2D::rotation() const {
    if (body_) return body_->GetAngle() * kRad2Deg;
    return gameObject() ? transform().eulerAngles().z : 0.0f;
}

void Rigidbody2D::movePosition(Vec2 p) {
    if (!finite(p)) {
        report(logLine("movePosition (", p.x, ", ", p.y, ") is not a finite number; ignored"));
        return;
    }
    // With nothing to sweep, the object is placed at once through its transform, keeping z.
    if (!body_ || body_->GetType() == b2_staticBody) {
        Vec3 at = transform().position();
        transform().setPosition({p.x, p.y, at.z});
        return;
    }
    // Only the target is recorded here; a second call before the next step replaces it.
    hasMove_ = true;
    moveTarget_ = p;
}

bool Rigidbody2D::inPhysicsWorld() const { return body_ && body_->IsEnabled(); }

}  // namespace gr
