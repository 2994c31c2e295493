#pragma once
// Small components of the physics tests and helpers to build bodies in code.
#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/GameObject.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/World.hpp"
#include "support/Harness.hpp"

namespace gr::test {

// Every trigger message in order, as "Fish: enter Fish/dau" (receiver, then the path
// of the object carrying the other shape).
std::vector<std::string>& triggerLog();

// Logs its object's trigger messages; on the first enter it may act on the contact:
// "destroySelf", "destroyOther", "destroyOtherBodyLater", "disableOther".
class PhysTriggerLog : public Component {
    GR_COMPONENT(PhysTriggerLog)
public:
    std::string onEnter;
    int enters = 0, exits = 0;
    void fields(FieldVisitor& v) override { v("onEnter", onEnter); }
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerExit(Collider2D& other) override;
};

// Counts physics steps.
class PhysStepCount : public Component {
    GR_COMPONENT(PhysStepCount)
public:
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};

// Sets its body's velocity every physics step, as the game's fish do.
class PhysDrive : public Component {
    GR_COMPONENT(PhysDrive)
public:
    Vec2 velocity;
    void fields(FieldVisitor& v) override { v("velocity", velocity); }
    void fixedUpdate() override;
};

// Runs frames until n more physics steps have happened.
void physicsSteps(Harness& h, int n);

// An object at p with an optional body (bodyType -1: none) and a box shape.
GameObject* makeBox(World& w, const std::string& name, Vec2 p, Vec2 size, int bodyType, bool trigger);

}  // namespace gr::test
