#pragma once
// The speed-item timer: a speed item every timeDelayAdd seconds, without limit.
#include "content/items/RisingDropTimer.hpp"

namespace gr {

class AddItemSpeed : public RisingDropTimer {
    GR_COMPONENT(AddItemSpeed)
public:
    Ref<GameObject> itemSpeedPrefab;

    void fields(FieldVisitor& v) override { timerFields(v, "itemSpeedPrefab", itemSpeedPrefab); }

protected:
    GameObject* dropTemplate() const override { return itemSpeedPrefab.get(); }
};

}  // namespace gr
