/*
 * Registers a component that adds no fields or behaviour of its own.
 */
#include "core/ScoreMoveScript.hpp"

#include "platform/Registry.hpp"

namespace gr {

GR_REGISTER_COMPONENT(ScoreMoveScript);

}  // namespace gr
