/*
 * Moves the shark sideways each frame and destroys it once it is past maxX on either side.
 */
#include "content/creatures/CaMapScript.hpp"

#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void CaMapScript::fields(FieldVisitor& v) {
    v("deriction", deriction);
    v("speed", speed);
    v("maxX", maxX);
    v("isMatVong", isMatVong);
}

void CaMapScript::update() {
    // isMatVong holds the shark in place, but the border check below still runs. A deriction other
    // than 1 or 2 also leaves it standing.
    if (!isMatVong) {
        float step = speed * world().time.deltaTime();
        if (deriction == 1) transform().translate({step, 0, 0}, true);
        else if (deriction == 2) transform().translate({-step, 0, 0}, true);
    }
    float x = transform().position().x;
    if (x > maxX || x < -maxX) world().destroy(gameObject());
}

GR_REGISTER_COMPONENT(CaMapScript);

}  // namespace gr
