/*
 * Runs a widget event's bindings and listeners so that one failure does not stop the others. Code
 * listeners go first, then the data bindings, each through runGuarded(), which logs exceptions
 * under the owner's name. Both work on copies, because a callback may destroy the widget that
 * holds the event.
 */
#include "platform/ui/UiEvent.hpp"

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/ui/UiBindings.hpp"

namespace gr {

void runGuarded(const std::function<void()>& fn, const std::string& owner) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::error("UI event of " + (owner.empty() ? std::string("a widget") : owner) + ": " + e.what());
    }
}

void UiEventBase::declare(FieldVisitor& v, const char* name, const char* methodName, const char* argumentName) {
    v(name, targets);
    v(methodName, methods);
    v(argumentName, arguments);
}

void UiEventBase::Bindings::invoke(const nlohmann::json& value, const std::string& owner) const {
    for (std::size_t i = 0; i < methods.size(); ++i) {
        GameObject* target = i < targets.size() ? targets[i].get() : nullptr;
        std::string who = owner.empty() ? std::string("a widget") : owner;
        if (!target) {
            Log::error("UI event of " + who + ": binding " + std::to_string(i) + " (\"" + methods[i] +
                       "\") has no target");
            continue;
        }
        nlohmann::json arg;
        // With two methods and arguments [3], the first gets 3 and the second falls back to the
        // event's own value.
        if (arguments.is_array() && i < arguments.size()) arg = arguments[i];
        if (arg.is_null()) arg = value;
        std::string why;
        bool ok = false;
        runGuarded([&] { ok = UiBindings::call(*target, methods[i], arg, why); }, owner);
        // After an exception `why` is still empty and runGuarded() has logged it, so this line
        // reports refused calls only.
        if (!ok && !why.empty()) Log::error("UI event of " + who + ": " + why);
    }
}

void UiEvent::invoke(const std::string& owner) {
    // From here on only locals are used; the event itself may be gone after any listener.
    auto copy = listeners_;
    Bindings b = bindings();
    std::string who = owner;
    for (auto& fn : copy) runGuarded(fn, who);
    b.invoke(nullptr, who);
}

}  // namespace gr
