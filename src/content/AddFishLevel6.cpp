#include "content/AddFishLevel6.hpp"

#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void AddFishLevel6::adjust(int slot, GameObject* clone) {
    if (slot <= 2) speed1or2(clone);
    box(clone, maxX, maxY);
}

GR_REGISTER_COMPONENT(AddFishLevel6);

}  // namespace gr
