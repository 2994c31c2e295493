/*
 * Counts game time up to timeDelayAdd, then starts over and clones the derived class's template at
 * a random whole x and y = -8.
 */
#include "content/items/RisingDropTimer.hpp"

#include "content/PickUp.hpp"
#include "platform/World.hpp"

namespace gr {

void RisingDropTimer::timerFields(FieldVisitor& v, const char* prefabName, Ref<GameObject>& prefab) {
    v(prefabName, prefab);
    v("timeDelayAdd", timeDelayAdd);
    v("isBongToi", isBongToi);
    v("lightMaterial", lightMaterial);
}

void RisingDropTimer::update() {
    if (time < timeDelayAdd) {
        time += world().time.deltaTime();
        return;
    }
    // Reset before the template is checked, so a missing template is asked for once per interval,
    // not every frame.
    time = 0;
    int x = world().random.range(-6, 6);
    GameObject* templ = dropTemplate();
    if (!templ) return;
    GameObject* clone = world().instantiate(templ, Vec3{float(x), -8, -2});
    if (isBongToi) giveLightMaterial(clone, lightMaterial);
}

}  // namespace gr
