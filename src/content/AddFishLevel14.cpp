/*
 * Sets up each new clone by slot, called from the base's addFish: a box read from scene data, the
 * light material, and a speed for slots 1, 2 and 5. slotScale then gives the size factor.
 */
#include "content/AddFishLevel14.hpp"

#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void AddFishLevel14::memberFields(FieldVisitor& v) {
    v("maxX", maxX);
    v("maxY", maxY);
    v("lightMaterial", lightMaterial);
    v("myScale", myScale);
}

void AddFishLevel14::adjust(int slot, GameObject* clone) {
    switch (slot) {
    case 1:
    case 2:
        speed1or2(clone);
        box(clone, maxX, maxY);
        light(clone, lightMaterial);
        break;
    case 3:
    case 4:
        // No speed is set for slots 3 and 4, so adjust leaves theirs alone.
        box(clone, maxX, maxY);
        light(clone, lightMaterial);
        break;
    case 5:
        box(clone, maxX, maxY);
        setSpeed(clone, 2.0f);
        light(clone, lightMaterial);
        break;
    }
}

float AddFishLevel14::slotScale(int slot) const {
    if (slot == 3) {
        int level = currentLevel();  // never 19 or 20 here, so slot 3 is always scaled
        return level != 19 && level != 20 ? myScale : 1.0f;
    }
    // Slots 1 and 2 keep factor 1.
    return slot >= 4 ? myScale : 1.0f;
}

GR_REGISTER_COMPONENT(AddFishLevel14);

}  // namespace gr
