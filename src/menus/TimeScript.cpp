#include "menus/TimeScript.hpp"

#include <cmath>

#include "core/SpriteOf.hpp"
#include "platform/Registry.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/World.hpp"

namespace gr {

void TimeScript::fields(FieldVisitor& v) {
    v("time", time);
    v("sprites", sprites);
    v("k", k);
}

int TimeScript::digitAt(float seconds, int k) {
    int t = int(std::nearbyint(seconds));  // the default rounding mode: halves to even
    switch (k) {
    case 0: return 0;
    case 1: return std::min(t / 60, 9);  // ten digits: from 10 minutes on the minutes stay at 9
    case 2: return (t % 60) / 10;
    case 3: return (t % 60) % 10;
    default: return -1;
    }
}

void TimeScript::update() {
    time += world().time.deltaTime();
    int d = digitAt(time, k);
    if (d < 0 || d >= int(sprites.size())) return;
    showSprite(gameObject(), sprites[d]);
}

GR_REGISTER_COMPONENT(TimeScript);

}  // namespace gr
