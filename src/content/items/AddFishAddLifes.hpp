#pragma once
// The extra-life timer: an extra-life item every timeDelayAdd seconds, without limit.
#include "content/items/RisingDropTimer.hpp"

namespace gr {

class AddFishAddLifes : public RisingDropTimer {
    GR_COMPONENT(AddFishAddLifes)
public:
    Ref<GameObject> itemFishAddLifePrefab;

    void fields(FieldVisitor& v) override { timerFields(v, "itemFishAddLifePrefab", itemFishAddLifePrefab); }

protected:
    GameObject* dropTemplate() const override { return itemFishAddLifePrefab.get(); }
};

}  // namespace gr
