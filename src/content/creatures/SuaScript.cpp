/*
 * Moves a jellyfish up and, at maxY, puts it back at -maxY on a random whole x, keeping its z.
 * This check also runs while stop is set.
 */
#include "content/creatures/SuaScript.hpp"

#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void SuaScript::fields(FieldVisitor& v) {
    v("speed", speed);
    v("maxY", maxY);
    v("stop", stop);
}

void SuaScript::update() {
    if (!stop) transform().translate({0, speed * world().time.deltaTime(), 0}, true);
    Vec3 p = transform().position();
    if (p.y >= maxY) transform().setPosition({float(world().random.range(-4, 3)), -maxY, p.z});
}

GR_REGISTER_COMPONENT(SuaScript);

}  // namespace gr
