/*
 * Runs a clam through shut and open phases that share one timer, time, with dong telling which
 * phase it is in. Opening draws one of the looks and may activate a pearl; NgocScript reports an
 * eaten pearl through type. Near the end of the open phase nguyHiem arms onTriggerEnter, which
 * destroys what it catches.
 */
#include "content/creatures/TraiNewScript.hpp"

#include "core/MyConstan.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/physics/Collider2D.hpp"

namespace gr {

void TraiNewScript::fields(FieldVisitor& v) {
    v("traiDen", traiDen);
    v("traiTrang", traiTrang);
    v("traiKhong", traiKhong);
    v("traiNgam", traiNgam);
    v("ngocDen", ngocDen);
    v("ngocTrang", ngocTrang);
    v("type", type);
    v("timeDelay", timeDelay);
    v("timeDelayStop", timeDelayStop);
    v("time", time);
    v("dong", dong);
    v("nguyHiem", nguyHiem);
}

void TraiNewScript::start() {
    time = 0;
    type = -1;
}

void TraiNewScript::showOnly(GameObject* look) {
    // Every look but the given one is switched off; a null look switches off all that are set.
    for (GameObject* g : {traiDen.get(), traiTrang.get(), traiKhong.get(), traiNgam.get()})
        if (g) g->setActive(g == look);
}

void TraiNewScript::update() {
    // An eaten pearl is handled before the phases, and the timer stands still for that frame.
    if (type == 1) {
        type = -1;
        showOnly(traiKhong.get());
        return;
    }
    if (dong) {
        if (time < timeDelay) {
            time += world().time.deltaTime();
        } else {
            time = 0;
            dong = false;
            // Draw 0 shows the shut look although the clam counts as open. The pearls are
            // activated anew because NgocScript hides them when eaten.
            switch (world().random.range(0, 3)) {
            case 0: showOnly(traiNgam.get()); break;
            case 1:
                if (ngocDen) ngocDen->setActive(true);
                showOnly(traiDen.get());
                break;
            case 2:
                if (ngocTrang) ngocTrang->setActive(true);
                showOnly(traiTrang.get());
                break;
            default: showOnly(traiKhong.get()); break;
            }
        }
        // Still shut; on the frame it opens, control goes on to the open phase with time at 0.
        if (dong) return;
    }
    // With timeDelayStop 5 the clam is dangerous from 4.5 s until it shuts just after 5 s.
    if (time >= timeDelayStop - 0.5f) nguyHiem = true;
    if (time > timeDelayStop) {
        type = -1;
        time = 0;
        dong = true;
        nguyHiem = false;
        showOnly(traiNgam.get());
    } else {
        time += world().time.deltaTime();
    }
}

void TraiNewScript::onTriggerEnter(Collider2D& other) {
    if (!nguyHiem) return;
    GameObject* o = other.gameObject();
    if (!o) return;
    if (o->compareTag(MyConstan::TagPlayer)) {
        nguyHiem = false;
        return;
    }
    // Its own pearls, and the player's mouth, are not prey: losing the mouth
    // would leave the player unable to eat for the rest of the level.
    for (GameObject* up = o; up; up = up->parent())
        if (up == gameObject() || up->compareTag(MyConstan::TagPlayer)) return;
    world().destroy(o);
}

GR_REGISTER_COMPONENT(TraiNewScript);

}  // namespace gr
