#pragma once
// The fill check of a container: after each liquid step it counts the enabled
// particles (Steam excepted) whose centres lie inside a box in the object's own
// frame (`offset`, `size`; it moves, turns and scales with the object) and,
// when the count first reaches `requiredParticles`, runs onFilled once: the
// listeners from code, then the scene bindings ("onFilled", "onFilledMethod",
// "onFilledArgument", as a button's onClick). Particles faster than `maxSpeed`
// (0: any speed) are not counted, so a jet crossing the box does not fill it.
// reset() arms it again.
#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/liquid/LiquidWorld.hpp"
#include "platform/ui/UiEvent.hpp"

namespace gr {

class LiquidFill : public Component {
    GR_COMPONENT(LiquidFill)

public:
    Vec2 offset{};
    Vec2 size{1, 1};
    int requiredParticles = 60;
    float maxSpeed = 4.0f;
    UiEvent onFilled;

    void fields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    bool filled() const { return filled_; }
    int particleCount() const { return count_; }  // at the last check
    void reset() { filled_ = false; }

private:
    void check();
    LiquidWorld* liquid_ = nullptr;
    int listener_ = 0;
    bool filled_ = false;
    int count_ = 0;
};

}  // namespace gr
