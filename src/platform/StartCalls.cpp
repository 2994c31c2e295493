/*
 * Invokes the scene's wired calls from start, labelled with the object's path.
 */
#include "platform/StartCalls.hpp"

#include "platform/GameObject.hpp"
#include "platform/Registry.hpp"

namespace gr {

void StartCalls::start() { onStart.invoke("start calls of " + gameObject()->path()); }

GR_REGISTER_COMPONENT(StartCalls);

}  // namespace gr
