/*
 * Keeps the light over the player's fish and narrows its cone. spotAngle is the shared state:
 * update lowers it, lanterns and flowers raise it from outside. From 100 down to 30 takes about
 * 700 frames.
 */
#include "content/light/LightScript.hpp"

#include "core/MyConstan.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/render/Light.hpp"

namespace gr {

void LightScript::fields(FieldVisitor& v) {
    v("target", target);
    v("range", range);
    v("spotAngle", spotAngle);
    v("intensity", intensity);
    v("spotAngleMin", spotAngleMin);
}

LightScript* LightScript::find(World& w) {
    GameObject* o = w.find(ObjectName);
    return o ? o->getComponent<LightScript>() : nullptr;
}

void LightScript::update() {
    // Without a live target the frame ends here, even when the search succeeds, so the cone does
    // not narrow until the next update.
    if (!target || target->isDestroyed() || !target->activeInHierarchy()) {
        target = world().findWithTag(MyConstan::TagPlayer);
        return;
    }
    // Per frame, not per second: the cone also narrows while the game is paused.
    if (spotAngle > spotAngleMin) spotAngle -= 0.1f;
    if (auto* l = getComponent<Light>()) {
        l->spotAngle = spotAngle;
        l->range = range;
        l->intensity = intensity;
    }
    Vec3 t = target->transform().position();
    // Only x and y follow; the light keeps its own distance in z.
    transform().setPosition({t.x, t.y, transform().position().z});
}

GR_REGISTER_COMPONENT(LightScript);

}  // namespace gr
