#pragma once
// A 2D rigid body on an object: it carries the object (and its children) and every
// Collider2D below it that has no nearer body. See PhysicsWorld.hpp for the step.
//
// Dynamic and kinematic bodies write their position (keeping z) and z rotation back
// to the transform after each step. When game code moves the transform (or an
// ancestor), the body is teleported there before the next step, keeping its velocity.
// Units: world units, seconds; angles and angular velocities in degrees.
#include <vector>

#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/physics/PhysicsWorld.hpp"

class b2Body;

namespace gr {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D : public Component {
    GR_COMPONENT(Rigidbody2D)

public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    bool simulated = true;     // false: out of the simulation, no contacts
    float gravityScale = 1.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    // The scene field "mass" (mass() reads the body): used when useAutoMass is off,
    // holds the computed mass when on.
    float massSetting = 1.0f;
    bool useAutoMass = false;  // mass from the colliders' areas (density 1)
    bool fixedRotation = false;
    bool continuous = false;   // continuous collision detection against moving bodies too

    void fields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;
    ~Rigidbody2D() override;

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void setAngularVelocity(float degreesPerSecond);
    void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void addTorque(float torque, ForceMode mode = ForceMode::Force);
    // The body's mass: computed from the colliders when useAutoMass, else `mass`.
    float mass();
    void setMass(float m);  // fixes the mass (useAutoMass off)
    void setBodyType(RigidbodyType2D type);
    void setSimulated(bool on);
    Vec2 position() const;
    float rotation() const;  // degrees about z
    // Moves the body to p during the next step: it sweeps there, touching what lies
    // between, and keeps its velocity afterwards; beyond what one step can carry
    // (about 2 units) it jumps.
    void movePosition(Vec2 p);

    // False while the body is out of the Box2D world (disabled, not simulated, or kept
    // out because its object's position is not a finite number).
    bool inPhysicsWorld() const;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    friend class Collider2D;

    PhysicsWorld* phys_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;  // attached shapes
    unsigned long long seenVersion_ = 0;
    // Body frame at the last sync or write-back, and the rotation it was derived from.
    Vec2 framePos_{};
    float frameAngle_ = 0;  // radians
    Quat baseRotation_{};
    float baseAngle_ = 0;
    // What was last handed to Box2D, to notice direct writes to the fields.
    RigidbodyType2D appliedType_ = RigidbodyType2D::Dynamic;
    bool appliedSimulated_ = true, appliedFixedRotation_ = false, appliedContinuous_ = false;
    bool appliedAutoMass_ = false;
    float appliedGravityScale_ = 1, appliedLinearDrag_ = 0, appliedAngularDrag_ = 0.05f, appliedMass_ = 1;
    bool massDirty_ = false;
    bool badPosition_ = false;
    bool reported_ = false;
    Vec2 pendingVelocity_{};
    float pendingAngularVelocity_ = 0;
    bool hasMove_ = false;
    Vec2 moveTarget_{};
    Vec2 velocityBeforeMove_{};
    int depth_ = 0;

    void report(const std::string& what);
};

}  // namespace gr
