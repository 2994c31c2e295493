#pragma once
// The starfish timer: a starfish every timeDelayAdd seconds, without limit.
#include "content/items/RisingDropTimer.hpp"

namespace gr {

class AddSaoBienScript : public RisingDropTimer {
    GR_COMPONENT(AddSaoBienScript)
public:
    Ref<GameObject> saoBienPrefab;

    void fields(FieldVisitor& v) override { timerFields(v, "saoBienPrefab", saoBienPrefab); }

protected:
    GameObject* dropTemplate() const override { return saoBienPrefab.get(); }
};

}  // namespace gr
