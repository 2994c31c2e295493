/*
 * Counts frame time up to timeDelay, then places one jellyfish at a random x on the height minY.
 * numberNow only rises here, so numberMax limits how many ever come.
 */
#include "content/creatures/AddSuaScript.hpp"

#include "content/PickUp.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void AddSuaScript::fields(FieldVisitor& v) {
    v("numberMax", numberMax);
    v("numberNow", numberNow);
    v("timeDelay", timeDelay);
    v("timeNow", timeNow);
    v("suaPrefab", suaPrefab);
    v("maxX", maxX);
    v("minY", minY);
    v("isBongToi", isBongToi);
    v("lightMaterial", lightMaterial);
}

void AddSuaScript::update() {
    if (timeNow < timeDelay) {
        timeNow += world().time.deltaTime();
        return;
    }
    // Restarts even at the cap or without a template, so the next check is a full delay away.
    timeNow = 0;
    if (numberNow >= numberMax || !suaPrefab) return;
    numberNow += 1;
    float x = world().random.range(-maxX, maxX);
    GameObject* clone = world().instantiate(suaPrefab.get(), Vec3{x, minY, -1});
    if (isBongToi) giveLightMaterial(clone, lightMaterial);
}

GR_REGISTER_COMPONENT(AddSuaScript);

}  // namespace gr
