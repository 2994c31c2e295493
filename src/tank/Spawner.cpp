/*
 * Runs an endless routine that waits a random time, then launches a copy of Target with a random
 * impulse and spin. The wait comes first, so nothing is thrown at the moment of start, and an
 * unset Target skips the throw without ending the loop.
 */
#include "tank/Spawner.hpp"

#include <cstdlib>

#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/physics/Rigidbody3D.hpp"

namespace gr {

void Spawner::fields(FieldVisitor& v) {
    v("Target", Target);
    v("forceScale", forceScale);
    v("minSpawnTime", minSpawnTime);
    v("maxSpawnTime", maxSpawnTime);
    v("minYForceFraction", minYForceFraction);
    v("minXForceFraction", minXForceFraction);
}

void Spawner::start() { startRoutine("SpawnLoop", SpawnLoop()); }

Routine Spawner::SpawnLoop() {
    for (;;) {
        co_await seconds(world().random.range(minSpawnTime, maxSpawnTime));
        if (Target) Throw();
    }
}

GameObject* Spawner::Throw() {
    Random& r = world().random;
    int x = r.range(-150, 149);
    GameObject* clone = world().instantiate(Target.get(), Vec3{float(x), -100, 0});
    auto* body = clone->getComponent<Rigidbody3D>();
    if (!body) return clone;
    float fx = r.range(minXForceFraction, 2.0f) * forceScale.x;
    // A copy right of centre is pushed left: at x = 100 a force of 1.5 becomes -1.5.
    if (clone->transform().position().x > 0) fx = -fx;
    float fy = r.range(minYForceFraction, 3.0f) * forceScale.y;
    body->addForce({fx, fy, 0}, ForceMode::Impulse);
    int spin = r.range(-150, 149);
    // The spin is part of the throw: the body's cap must not swallow it.
    if (body->maxAngularVelocity >= 0 && body->maxAngularVelocity < float(std::abs(spin)))
        body->maxAngularVelocity = float(std::abs(spin));
    body->angularVelocity = {0, 0, float(spin)};
    return clone;
}

GR_REGISTER_COMPONENT(Spawner);

}  // namespace gr
