/*
 * Moves three-dimensional bodies with a simple integrator of its own, without collisions. Calls to
 * addForce either change the velocity at once or gather in force_ until integrate() uses them up.
 * That step then applies gravity, drag and the spin limit before it writes the transform.
 */
#include "platform/physics/Rigidbody3D.hpp"

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

GR_REGISTER_COMPONENT(Rigidbody3D);

namespace {
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void Rigidbody3D::fields(FieldVisitor& v) {
    v("useGravity", useGravity);
    v("isKinematic", isKinematic);
    v("mass", mass);
    v("drag", drag);
    v("angularDrag", angularDrag);
    v("velocity", velocity);
    v("angularVelocity", angularVelocity);
    v("maxAngularVelocity", maxAngularVelocity);
}

void Rigidbody3D::onEnable() { world().physics().addBody3D(this); }

void Rigidbody3D::onDisable() {
    if (phys_) phys_->removeBody3D(this);
    // Pushes gathered before disabling must not act when the body is enabled again.
    force_ = {};
}

Rigidbody3D::~Rigidbody3D() {
    if (phys_) phys_->removeBody3D(this);
}

void Rigidbody3D::report(const std::string& what) {
    if (reported_) return;
    reported_ = true;
    Log::error("Rigidbody3D on " + gameObject()->path() + ": " + what);
}

void Rigidbody3D::addForce(Vec3 f, ForceMode mode) {
    if (!finite(f)) {
        report(logLine("force (", f.x, ", ", f.y, ", ", f.z, ") is not a finite number; ignored"));
        return;
    }
    if (isKinematic) return;
    // A mass that is zero, negative or not finite counts as 1. force_ holds acceleration, already
    // divided by mass: force 10 on mass 2 adds 5.
    float invMass = mass > 0 && std::isfinite(mass) ? 1.0f / mass : 1.0f;
    switch (mode) {
        case ForceMode::Force: force_ += f * invMass; break;
        case ForceMode::Acceleration: force_ += f; break;
        case ForceMode::Impulse: velocity += f * invMass; break;
        case ForceMode::VelocityChange: velocity += f; break;
    }
}

void Rigidbody3D::integrate(float dt, Vec3 gravity) {
    // Taken and cleared before the kinematic check, so old pushes cannot act once the body stops
    // being kinematic.
    Vec3 accel = force_;
    force_ = {};
    if (isKinematic) return;
    if (!finite(velocity) || !finite(angularVelocity)) {
        report("velocity or angular velocity is not a finite number; the body is stopped");
        velocity = angularVelocity = {};
    }
    if (useGravity && finite(gravity)) accel += gravity;
    velocity += accel * dt;
    // The clamp stops the body instead of reversing it when drag is large: drag 3 with dt 0.5
    // gives -0.5, taken as 0.
    if (drag > 0) velocity *= clamp01(1.0f - drag * dt);
    if (angularDrag > 0) angularVelocity *= clamp01(1.0f - angularDrag * dt);
    float spin = angularVelocity.magnitude();
    // A negative maximum means no limit. spin is lowered too, because the rotation below uses it.
    if (maxAngularVelocity >= 0 && spin > maxAngularVelocity) {
        angularVelocity *= maxAngularVelocity / spin;
        spin = maxAngularVelocity;
    }
    Transform& t = transform();
    Vec3 at = t.position();
    if (!finite(at)) {
        report("position is not a finite number; the body stands still");
        return;
    }
    if (!(velocity == Vec3{})) t.setPosition(at + velocity * dt);
    // Skipped at zero spin, which would divide by zero. Angular velocity is in radians per second,
    // so the step's angle is converted to degrees.
    if (spin > 0) t.setRotation(Quat::axisAngle(angularVelocity / spin, spin * dt * kRad2Deg) * t.rotation());
}

}  // namespace gr
