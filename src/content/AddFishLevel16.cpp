/*
 * Gives every clone its slot's own speed, the shared box and the light material; slots from 3 up
 * are also scaled by myScale.
 */
#include "content/AddFishLevel16.hpp"

#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void AddFishLevel16::memberFields(FieldVisitor& v) {
    v("maxX", maxX);
    v("maxY", maxY);
    v("lightMaterial", lightMaterial);
    v("speed1", speed[0]);
    v("speed2", speed[1]);
    v("speed3", speed[2]);
    v("speed4", speed[3]);
    v("speed5", speed[4]);
    v("myScale", myScale);
}

void AddFishLevel16::adjust(int slot, GameObject* clone) {
    // Slots count from 1 and the array from 0: slot 5 reads speed[4], shown as "speed5".
    setSpeed(clone, speed[slot - 1]);
    box(clone, maxX, maxY);
    light(clone, lightMaterial);
}

float AddFishLevel16::slotScale(int slot) const { return slot >= 3 ? myScale : 1.0f; }

GR_REGISTER_COMPONENT(AddFishLevel16);

}  // namespace gr
