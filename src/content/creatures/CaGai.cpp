/*
 * Flips the spines in an endless chain of routines: Begin awaits Wait, which sleeps, calls Attack
 * and starts the next Begin.
 */
#include "content/creatures/CaGai.hpp"

#include "core/HealthScript.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/render/Animator.hpp"

namespace gr {

void CaGai::start() {
    animator = getComponent<Animator>();
    startRoutine("Begin", Begin());
}

Routine CaGai::Begin() { co_await Wait(); }

Routine CaGai::Wait() {
    co_await seconds(float(timeAttack));
    number += 1;
    Attack();
    startRoutine(Begin());  // a fresh Begin; this one's ends with this Wait
}

void CaGai::Attack() {
    // Odd changes draw the spines in, even ones put them out: with timeAttack 4, out first at
    // about 8 s.
    bool out = number % 2 == 0;
    if (auto* h = getComponent<HealthScript>()) h->isCaGai = out;
    if (animator) animator->setBool("attack", out);
}

GR_REGISTER_COMPONENT(CaGai);

}  // namespace gr
