#pragma once
// The splash shown where a fish is eaten.
#include "platform/GameObject.hpp"

namespace gr {

class SpecialEffectsHelper : public Component {
    GR_COMPONENT(SpecialEffectsHelper)
public:
    static Ref<SpecialEffectsHelper> Instance;  // the most recently created
    Ref<GameObject> BotDopMoiEffect;

    void fields(FieldVisitor& v) override { v("BotDopMoiEffect", BotDopMoiEffect); }
    void awake() override { Instance = this; }
    void BotDopMoi(float x, float y, float z);
};

}  // namespace gr
