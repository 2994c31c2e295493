/*
 * Looks up the controller through the object's Animator and stops quietly if either is absent. An
 * empty default state skips the play call, but the names are still logged.
 */
#include "tank/TestAnimation.hpp"

#include "platform/Log.hpp"
#include "platform/Registry.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/AnimatorController.hpp"

namespace gr {

void TestAnimation::start() {
    auto* anim = getComponent<Animator>();
    const AnimatorController* c = anim ? anim->controllerAsset() : nullptr;
    if (!c) return;
    if (!c->defaultState.empty()) anim->play(c->defaultState);
    for (const AnimState& s : c->states) Log::info(s.name);
}

GR_REGISTER_COMPONENT(TestAnimation);

}  // namespace gr
