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
    case 3: {
        box(clone, maxX, maxY);
        light(clone, lightMaterial);
        int level = currentLevel();  // never 19 or 20 here, so slot 3 is always scaled
        if (level != 19 && level != 20) scale(clone, myScale);
        break;
    }
    case 4:
        box(clone, maxX, maxY);
        light(clone, lightMaterial);
        scale(clone, myScale);
        break;
    case 5:
        box(clone, maxX, maxY);
        setSpeed(clone, 2.0f);
        light(clone, lightMaterial);
        scale(clone, myScale);
        break;
    }
}

GR_REGISTER_COMPONENT(AddFishLevel14);

}  // namespace gr
