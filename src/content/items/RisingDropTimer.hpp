#pragma once
// What the extra-life, speed-item and starfish timers share: every timeDelayAdd
// seconds (plus the releasing frame, which adds no time) a clone of the template
// starts low in the level at a random x in -6..6, from where it rises.
#include "platform/GameObject.hpp"

namespace gr {

class RisingDropTimer : public Component {
public:
    float time = 0;  // seconds since the last release; not scene data
    float timeDelayAdd = 10;
    bool isBongToi = false;
    MaterialRef lightMaterial;

    void update() override;

protected:
    // The template field's name differs by timer; the rest is the same.
    void timerFields(FieldVisitor& v, const char* prefabName, Ref<GameObject>& prefab);
    virtual GameObject* dropTemplate() const = 0;
};

}  // namespace gr
