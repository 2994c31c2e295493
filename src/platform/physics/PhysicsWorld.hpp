#pragma once
// 2D physics on Box2D: bodies (Rigidbody2D), collision shapes (Collider2D and its
// kinds), trigger contacts, ray casts and point queries; plus the small integrator
// of the aquarium's three-dimensional bodies (Rigidbody3D).
//
// Each physics step (World calls step() after every fixedUpdate):
//   1. Rigidbody3D bodies integrate under gravity3D and move their transforms.
//   2. sync: changes made by game code reach Box2D: new or re-parented shapes,
//      changed fields, transforms moved by code (the body is teleported there).
//   3. the Box2D step moves the bodies and resolves solid shapes.
//   4. dynamic and kinematic bodies write position and z rotation back to their objects.
//   5. trigger overlaps are found at the new positions, and the messages sent:
//      onTriggerEnter/Exit on the object carrying the shape and, if different, on the
//      object carrying its body, with the other shape as argument.
//
// Which pairs report: at least one shape is a trigger, and at least one of the two
// bodies moves (dynamic or kinematic). Shapes on static bodies, or on no body (a
// collider with no body above it gets a static body of its own), never meet each
// other, nor do two shapes of one body. Solid pairs send no messages.
//
// A begin and its end arrive once per pair of shapes and per receiving object. A shape
// that is disabled, made non-simulated or moved off sends its ends after the next step;
// a shape that is destroyed sends them at once to the surviving side (the destroyed
// side gets none). Ends during a scene unload reach persistent objects only.
//
// Trigger shapes are not Box2D sensors: they are tested here, each step, against each
// other and against Box2D's solid shapes. Sleeping is off: a sleeping body would miss
// shapes moved onto it by code.
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/Object.hpp"

namespace gr {

class World;
class Collider2D;
class Rigidbody2D;
class Rigidbody3D;

}  // namespace gr
class b2World;
namespace gr {

// How addForce applies its vector (the same four for 2D and 3D bodies).
enum class ForceMode {
    Force,           // over the next step: velocity += force / mass * dt
    Impulse,         // at once: velocity += impulse / mass
    Acceleration,    // over the next step, mass ignored
    VelocityChange,  // at once, mass ignored
};

struct RaycastHit2D {
    Ref<Collider2D> collider;  // empty when nothing was hit
    Vec2 point;
    Vec2 normal;
    float distance = 0;  // from the origin to point
    float fraction = 0;  // of the cast length
    explicit operator bool() const { return collider.object() != nullptr; }
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 gravity{0, -9.81f};
    Vec3 gravity3D{0, -9.81f, 0};  // for Rigidbody3D
    bool queriesHitTriggers = true;
    int velocityIterations = 8;
    int positionIterations = 3;

    // One physics step of dt game seconds, with its trigger callbacks.
    void step(float dt);
    // Drops every body; World calls it at shutdown, after its objects are gone.
    void clear();
    // Brings Box2D up to date with the scene; steps and queries do it themselves.
    void syncTransforms();

    // The collider at a world point (triggers too unless queriesHitTriggers is off);
    // with several, the one with the lowest z (nearest the camera).
    Collider2D* overlapPoint(Vec2 p);
    std::vector<Collider2D*> overlapPointAll(Vec2 p);  // lowest z first
    // The first collider along the ray; a ray starting inside one hits it at distance 0.
    RaycastHit2D raycast(Vec2 origin, Vec2 direction,
                         float distance = std::numeric_limits<float>::infinity());
    RaycastHit2D linecast(Vec2 from, Vec2 to);

    // Engine layers that work beside Box2D (the liquid): a listener runs at the end of
    // every step, after the trigger messages, with the step's dt; box2d() is the world
    // they read shapes from and push bodies in (fixture user data is the Collider2D*).
    int addStepListener(std::function<void(float)> fn);
    void removeStepListener(int id);
    b2World* box2d();

    // For tests and tools.
    int bodyCount() const;            // Box2D bodies, with the static ones of colliders that have no body
    int triggerContactCount() const;  // pairs of shapes currently reported as touching

    struct Impl;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class Rigidbody3D;

    // Registration, called by the components as they are enabled, disabled, destroyed.
    void addBody(Rigidbody2D* rb);
    void removeBody(Rigidbody2D* rb);
    void addCollider(Collider2D* c);
    void removeCollider(Collider2D* c);
    void colliderDestroyed(Collider2D* c);  // sends its remaining ends
    void forgetCollider(Collider2D* c);     // drops its pairs without messages
    void addBody3D(Rigidbody3D* rb);
    void removeBody3D(Rigidbody3D* rb);

    World& world_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gr
