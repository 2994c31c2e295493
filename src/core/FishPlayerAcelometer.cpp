/*
 * Moves the fish by the device's acceleration, each frame and under the Sensor control type alone.
 * The speed is taken afresh from the FishPlayerScript on the same object, so that component sets
 * the pace here too.
 */
#include "core/FishPlayerAcelometer.hpp"

#include "core/FishPlayerScript.hpp"
#include "core/MyConstan.hpp"
#include "core/PlayerControl.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void FishPlayerAcelometer::fields(FieldVisitor& v) {
    v("speed", speed);
    v("speedAc", speedAc);
    v("count", count);
    v("zeroAc", zeroAc);
    v("curAc", curAc);
    v("sensH", sensH);
    v("sensV", sensV);
    v("smooth", smooth);
    v("GetAxisH", GetAxisH);
    v("GetAxisV", GetAxisV);
}

void FishPlayerAcelometer::ResetAxes() {
    zeroAc = world().input.acceleration();
    curAc = {};
}

void FishPlayerAcelometer::start() {
    count = 0;
    ResetAxes();
    // Replaces whatever multiplier was loaded, and has to come before the speed below is worked
    // out from it: a fish speed of 2 gives 10.
    speedAc = 5;
    if (auto* f = getComponent<FishPlayerScript>()) speed = f->speed * speedAc;
}

void FishPlayerAcelometer::update() {
    if (auto* f = getComponent<FishPlayerScript>()) speed = f->speed * speedAc;  // a boost carries over
    if (storedControlType() != MyConstan::Value_TypeController_Sensor) return;
    // Normalising drops the strength and keeps the direction: (0.5, 0, -0.5) becomes about (0.71,
    // 0, -0.71).
    Vec3 a = world().input.acceleration().normalized();
    float dt = world().time.deltaTime();
    transform().translate({a.x * dt * speed, a.y * dt * speed, 0}, true);
}

GR_REGISTER_COMPONENT(FishPlayerAcelometer);
GR_METHOD(FishPlayerAcelometer, ResetAxes);

}  // namespace gr
