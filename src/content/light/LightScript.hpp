#pragma once
// The player's light in a dark level, on "lightPlayer" beside its spot light: it
// follows the player's fish and its cone narrows by 0.1° a frame down to
// spotAngleMin. Lanterns and glow flowers widen it again.
#include "platform/GameObject.hpp"

namespace gr {

class Light;

class LightScript : public Component {
    GR_COMPONENT(LightScript)
public:
    static constexpr const char* ObjectName = "lightPlayer";
    Ref<GameObject> target;
    float range = 14;
    float spotAngle = 100;
    float intensity = 2;
    float spotAngleMin = 30;

    void fields(FieldVisitor& v) override;
    void update() override;

    // The light of the scene object "lightPlayer", or nullptr.
    static LightScript* find(World& w);
    // The cone is at its minimum (where lanterns are brought in).
    bool atMinimum() const { return spotAngle <= spotAngleMin; }
};

}  // namespace gr
