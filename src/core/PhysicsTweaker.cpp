/*
 * Writes MyGravity into the world's physics on each update, replacing any gravity3D set in
 * between.
 */
#include "core/PhysicsTweaker.hpp"

#include "platform/physics/PhysicsWorld.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void PhysicsTweaker::update() { world().physics().gravity3D = MyGravity; }

GR_REGISTER_COMPONENT(PhysicsTweaker);

}  // namespace gr
