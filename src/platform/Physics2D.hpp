#pragma once
// 2D physics on Box2D: bodies, collision shapes, trigger contacts, queries.
#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace gr {

class World;

class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    // One physics step of dt game seconds; trigger begin/end callbacks are delivered here.
    void step(float dt);
    void clear();

private:
    World& world_;
};

}  // namespace gr
