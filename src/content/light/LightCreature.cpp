/*
 * Steers a creature between random targets. update works out the velocity and fixedUpdate hands it
 * to the body, which does the moving. The trigger lets only the player through to the derived
 * class's touched. Draws come from the light spawner's stream where there is one.
 */
#include "content/light/LightCreature.hpp"

#include <cmath>

#include "content/light/AddLightScript.hpp"
#include "core/FishScript.hpp"
#include "core/MyConstan.hpp"
#include "platform/World.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace gr {

void LightCreature::fields(FieldVisitor& v) {
    v("speed", speed);
    v("taget", taget);
    v("maxX", maxX);
    v("maxY", maxY);
    v("velocity", velocity);
}

Random& LightCreature::random() {
    World& w = world();
    if (spawnerVersion_ != w.hierarchyVersion()) {
        spawner_ = AddLightScript::find(w);
        spawnerVersion_ = w.hierarchyVersion();
    }
    AddLightScript* s = spawner_.get();
    return s ? s->stream() : w.random;
}

Vec3 LightCreature::newTarget(float z) {
    Random& r = random();
    float u = r.range(-maxX, maxX), v = r.range(-maxY, maxY);
    return {u / 100, v / 100, z};
}

void LightCreature::start() { taget = newTarget(0); }

void LightCreature::update() {
    Vec3 p = transform().position();
    Vec2 to{taget.x - p.x, taget.y - p.y};
    if (to.magnitude() < 0.5f) {
        taget = newTarget(p.z);
        to = {taget.x - p.x, taget.y - p.y};
    }
    // Starts from the body's real velocity, so whatever physics changed since the last frame
    // enters the steering.
    if (auto* body = getComponent<Rigidbody2D>()) velocity = body->velocity();
    // Drawn anew every frame, so the pace keeps varying between single and double.
    float b = float(random().range(1, 2));
    float dist = to.magnitude();
    Vec2 d = dist > 1e-5f ? to * (1 / dist) : Vec2{};
    // Speed counts twice here: speed 2 and b = 1 ask for 4, while the limit passed below is 2.
    Vec2 desired = d * (speed * b * speed);
    Vec2 steer = FishScript::TruncateVector(desired - velocity, 0.4f);
    velocity = FishScript::TruncateVector(velocity + steer, speed * b);
}

void LightCreature::fixedUpdate() {
    if (auto* body = getComponent<Rigidbody2D>()) body->setVelocity(velocity);
}

void LightCreature::onTriggerEnter(Collider2D& other) {
    GameObject* o = other.gameObject();
    // The isDestroyed test keeps a second contact from running touched again.
    if (!o || !o->compareTag(MyConstan::TagPlayer) || gameObject()->isDestroyed()) return;
    touched();
}

}  // namespace gr
