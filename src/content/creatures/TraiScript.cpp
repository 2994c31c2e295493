/*
 * Drives a clam's animator through shut and open phases, with dong as the current phase. time
 * measures the shut phase and timeDelayStop the open one; at the end both return to 0 and the
 * flags are cleared. Without an animator the phases still run.
 */
#include "content/creatures/TraiScript.hpp"

#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/render/Animator.hpp"

namespace gr {

void TraiScript::fields(FieldVisitor& v) {
    v("timeDelay", timeDelay);
    v("timeDelayStop", timeDelayStop);
    v("time", time);
    v("dong", dong);
}

void TraiScript::start() {
    anim = getComponent<Animator>();
    time = 0;
    dong = true;
}

void TraiScript::flags(bool khong, bool trang, bool den) {
    if (!anim) return;
    anim->setBool("khong", khong);
    anim->setBool("trang", trang);
    anim->setBool("den", den);
}

void TraiScript::update() {
    if (dong) {
        if (anim) anim->setBool("dong", true);
        if (time < timeDelay) {
            time += world().time.deltaTime();
        } else {  // also at exactly timeDelay (0 included), or the clam would stay shut for good
            dong = false;
            int a = world().random.range(0, 5);
            // 0 to 2 sets khong, 3 and 4 set trang, so khong has three draws to trang's two.
            if (a <= 2) flags(true, false, false);
            else if (a <= 4) flags(false, true, false);
            else {
                flags(false, false, false);
                if (anim) anim->setBool("rung", false);
            }
        }
        if (dong) return;
    }
    if (anim) anim->setBool("dong", false);
    // Here timeDelayStop is the running timer, not a limit, and start leaves it alone. With both
    // fields at 5 the first opening lasts about 5 s; later ones count from 0 to 10.
    timeDelayStop += world().time.deltaTime();
    if (timeDelayStop >= 2 * timeDelay) {
        timeDelayStop = 0;
        time = 0;
        dong = true;
        flags(false, false, false);
        if (anim) anim->setBool("rung", false);
    }
}

GR_REGISTER_COMPONENT(TraiScript);

}  // namespace gr
