#include "content/AddFishLevel3.hpp"

#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void AddFishLevel3::adjust(int slot, GameObject* clone) {
    if (slot <= 2) speed1or2(clone);
}

GR_REGISTER_COMPONENT(AddFishLevel3);

}  // namespace gr
