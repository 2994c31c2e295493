#include "content/AddFishLevel5.hpp"

#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void AddFishLevel5::adjust(int slot, GameObject* clone) {
    if (slot <= 2) speed1or2(clone);
}

GR_REGISTER_COMPONENT(AddFishLevel5);

}  // namespace gr
