/*
 * Widens the player's cone by 15 when the flower is touched, then destroys the flower at once.
 */
#include "content/light/HoaSangScript.hpp"

#include "content/light/LightScript.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void HoaSangScript::touched() {
    if (LightScript* light = LightScript::find(world())) light->spotAngle += 15;
    world().destroyImmediate(gameObject());
}

GR_REGISTER_COMPONENT(HoaSangScript);

}  // namespace gr
