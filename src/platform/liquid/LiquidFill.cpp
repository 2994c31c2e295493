/*
 * Registers check() as a step listener while the component is enabled. The listener id doubles as
 * the sign that it is registered, so enabling twice adds no second listener.
 */
#include "platform/liquid/LiquidFill.hpp"

#include "platform/GameObject.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

GR_REGISTER_COMPONENT(LiquidFill);

void LiquidFill::fields(FieldVisitor& v) {
    v("offset", offset);
    v("size", size);
    v("requiredParticles", requiredParticles);
    v("maxSpeed", maxSpeed);
    onFilled.declare(v, "onFilled", "onFilledMethod", "onFilledArgument");
}

void LiquidFill::onEnable() {
    liquid_ = &LiquidWorld::of(world());
    if (!listener_) listener_ = liquid_->addStepListener([this] { check(); });
}

void LiquidFill::onDisable() {
    if (liquid_ && listener_) liquid_->removeStepListener(listener_);
    listener_ = 0;
}

void LiquidFill::onDestroy() { onDisable(); }

void LiquidFill::check() {
    if (!liquid_ || !gameObject()) return;
    count_ = liquid_->countInBox(transform().localToWorld(), offset, size, maxSpeed);
    if (filled_ || requiredParticles <= 0 || count_ < requiredParticles) return;
    // Set before the event goes out, so a listener that calls reset() during it really arms the
    // check again.
    filled_ = true;
    onFilled.invoke("fill check " + gameObject()->path());
}

}  // namespace gr
