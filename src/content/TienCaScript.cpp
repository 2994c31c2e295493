/*
 * Moves the object along x until it passes maxX, and drops a starfish at its current position each
 * time its one-second timer is full.
 */
#include "content/TienCaScript.hpp"

#include "content/PickUp.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void TienCaScript::fields(FieldVisitor& v) {
    v("speed", speed);
    v("saoBienPrefab", saoBienPrefab);
    v("maxX", maxX);
    v("lightMaterial", lightMaterial);
}

void TienCaScript::update() {
    float dt = world().time.deltaTime();
    transform().translate({speed * dt, 0, 0}, true);
    if (transform().position().x > maxX) world().destroy(gameObject());
    if (time < 1.0f) {
        time += dt;
    } else {
        // The dropping frame adds no time: with frames of 0.25 s the timer is full after four and
        // the fifth drops.
        time = 0;
        if (saoBienPrefab) giveLightMaterial(world().instantiate(saoBienPrefab.get(), transform().position()), lightMaterial);
    }
}

GR_REGISTER_COMPONENT(TienCaScript);

}  // namespace gr
