/*
 * Passes each contact reported by the liquid to code listeners and then to methods bound by name.
 * While enabled, a notice holds one contact listener on its LiquidWorld, which leads to deliver.
 * For a binding, deliver asks LiquidContactBindings::call to find the method in a table shared by
 * all notices.
 */
#include "platform/liquid/LiquidContact.hpp"

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/physics/Collider2D.hpp"

namespace gr {

GR_REGISTER_COMPONENT(LiquidContactNotice);

// Built on first use, so add() can run from static initialisers in whatever order they come.
std::map<std::string, std::vector<LiquidContactBindings::Entry>>& LiquidContactBindings::table() {
    static std::map<std::string, std::vector<Entry>> t;
    return t;
}

// Component order decides before entry order, and dead components are passed over. It returns
// straight after the invoke, so the loops don't go on over lists the method may have changed.
bool LiquidContactBindings::call(GameObject& target, const std::string& method, LiquidDrop drop, Collider2D& other) {
    auto it = table().find(method);
    if (it == table().end()) return false;
    for (auto& c : target.components()) {
        if (!c->alive()) continue;
        for (const Entry& e : it->second)
            if (e.accepts(c.get())) {
                e.invoke(*c, drop, other);
                return true;
            }
    }
    return false;
}

void LiquidContactNotice::fields(FieldVisitor& v) {
    v("onContact", targets);
    v("onContactMethod", methods);
}

void LiquidContactNotice::onEnable() {
    liquid_ = &LiquidWorld::of(world());
    if (!listener_)
        listener_ = liquid_->addContactListener([this](LiquidDrop d, Collider2D& o) { deliver(d, o); });
}

// Zero means not registered, which makes the second call from onDestroy harmless.
void LiquidContactNotice::onDisable() {
    if (liquid_ && listener_) liquid_->removeContactListener(listener_);
    listener_ = 0;
}

void LiquidContactNotice::onDestroy() { onDisable(); }

// A callback may destroy the particle or the shape, so both are checked before each one; once
// either is gone, the remaining listeners and bindings are skipped.
void LiquidContactNotice::deliver(LiquidDrop drop, Collider2D& other) {
    Ref<Collider2D> keep(&other);
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        if (!drop.alive() || !keep) return;
        world().guard(this, "onContact", [&] { listeners_[i](drop, other); });
    }
    if (reported_.size() < methods.size()) reported_.resize(methods.size(), false);
    for (std::size_t i = 0; i < methods.size(); ++i) {
        if (!drop.alive() || !keep) return;
        // Targets and methods pair up by index: with 2 targets and 3 methods, binding 2 has no
        // target.
        GameObject* target = i < targets.size() ? targets[i].get() : nullptr;
        if (!target) {
            if (reported_[i]) continue;
            reported_[i] = true;
            Log::error("particle contact notice on " + gameObject()->path() + ": binding " + std::to_string(i) +
                       " (\"" + methods[i] + "\") has no target");
            continue;
        }
        bool ok = false;
        world().guard(this, "onContact", [&] { ok = LiquidContactBindings::call(*target, methods[i], drop, other); });
        if (!ok && !reported_[i]) {
            reported_[i] = true;
            Log::error("particle contact notice on " + gameObject()->path() + ": no component of " + target->path() +
                       " has \"" + methods[i] + "\"");
        }
    }
}

}  // namespace gr
