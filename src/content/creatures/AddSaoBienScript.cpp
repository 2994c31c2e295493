/*
 * Registers the starfish timer, which supplies its template to RisingDropTimer.
 */
#include "content/creatures/AddSaoBienScript.hpp"

#include "platform/Registry.hpp"

namespace gr {

GR_REGISTER_COMPONENT(AddSaoBienScript);

}  // namespace gr
