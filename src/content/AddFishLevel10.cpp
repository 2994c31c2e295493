/*
 * Sets up each new clone by slot, called from the base's addFish: adjust gives it speed and box,
 * then slotScale gives the factor for its size.
 */
#include "content/AddFishLevel10.hpp"

#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void AddFishLevel10::memberFields(FieldVisitor& v) {
    v("myScale", myScale);
}

void AddFishLevel10::adjust(int slot, GameObject* clone) {
    switch (slot) {
    case 1:
    case 2:
        speed1or2(clone);
        box(clone, maxX, maxY);
        break;
    // Slots 3 and 4 get no speed here; slot 5 gets exactly 2.
    case 3:
    case 4:
        box(clone, maxX, maxY);
        break;
    case 5:
        box(clone, maxX, maxY);
        setSpeed(clone, 2.0f);
        break;
    }
}

float AddFishLevel10::slotScale(int slot) const {
    if (slot == 3) {
        int level = currentLevel();  // levels this spawner never serves: slot 3 keeps its size here
        return level == 12 || level == 13 ? myScale : 1.0f;
    }
    // Slots 4 and 5 take myScale, 1 and 2 stay at 1.
    return slot >= 4 ? myScale : 1.0f;
}

GR_REGISTER_COMPONENT(AddFishLevel10);

}  // namespace gr
