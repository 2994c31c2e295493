#pragma once
// The aquarium's three-dimensional bodies (thrown coins, decorative throws): a point
// mass under PhysicsWorld::gravity3D with linear drag and a spin, integrated each
// physics step (semi-implicit Euler). It moves and rotates its transform and does
// not collide with anything.
#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace gr {

class Rigidbody3D : public Component {
    GR_COMPONENT(Rigidbody3D)

public:
    bool useGravity = true;
    bool isKinematic = false;  // true: not integrated, forces are dropped
    float mass = 1.0f;
    float drag = 0.0f;          // per second: v *= 1 - drag * dt
    float angularDrag = 0.05f;  // per second, on the angular velocity
    Vec3 velocity{};            // world units per second
    // Radians per second about the world axes (z spins a coin in the picture plane),
    // kept within maxAngularVelocity so a wild throw still reads as a spin.
    Vec3 angularVelocity{};
    float maxAngularVelocity = 7.0f;

    void fields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;
    ~Rigidbody3D() override;

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;

    void integrate(float dt, Vec3 gravity);
    void report(const std::string& what);

    PhysicsWorld* phys_ = nullptr;
    std::size_t slot_ = 0;
    Vec3 force_{};  // accumulated for the next step, as an acceleration
    bool reported_ = false;
};

}  // namespace gr
