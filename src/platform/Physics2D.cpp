/*
 * Keeps a reference to its world; step and clear have empty bodies.
 */
#include "platform/Physics2D.hpp"

namespace gr {

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::step(float) {}
void PhysicsWorld::clear() {}

}  // namespace gr
