#pragma once
// A widget event: listeners added from code, and bindings from scene data.
//
// Data of a binding list "onClick" (three parallel lists, same length):
//   "onClick":         ["#Canvas/Menu", "#."],         the target objects
//   "onClickMethod":   ["ClickScene", "SetActive"],    methods (see UiBindings)
//   "onClickArgument": [3, false]                      optional; null or missing: none
// Listeners from code run first, then the bindings, in order. A listener that
// throws or a binding that cannot be called is logged; the others still run.
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "platform/Fields.hpp"
#include "platform/Object.hpp"

namespace gr {

class GameObject;

class UiEventBase {
public:
    std::vector<Ref<GameObject>> targets;
    std::vector<std::string> methods;
    nlohmann::json arguments;  // an array, or null

    // Declares the three lists under "<name>", "<name>Method", "<name>Argument".
    void declare(FieldVisitor& v, const char* name, const char* methodName, const char* argumentName);
    std::size_t bindingCount() const { return methods.size(); }

    // A copy of the bindings: the widget may be destroyed by a listener while they run.
    struct Bindings {
        std::vector<Ref<GameObject>> targets;
        std::vector<std::string> methods;
        nlohmann::json arguments;
        // `value` is passed to methods when the binding has no argument.
        void invoke(const nlohmann::json& value, const std::string& owner) const;
    };
    Bindings bindings() const { return {targets, methods, arguments}; }
};

// An event without a value (a click).
class UiEvent : public UiEventBase {
public:
    void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    // owner names the widget in error lines.
    void invoke(const std::string& owner = {});

private:
    std::vector<std::function<void()>> listeners_;
};

// An event with a value (a dropdown's index, a slider's value).
template <class T>
class UiValueEvent : public UiEventBase {
public:
    void addListener(std::function<void(T)> fn) { listeners_.push_back(std::move(fn)); }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    void invoke(T value, const std::string& owner = {}) {
        auto copy = listeners_;  // a listener may add listeners, or destroy the widget
        Bindings b = bindings();
        std::string who = owner;
        for (auto& fn : copy) runGuarded([&] { fn(value); }, who);
        b.invoke(nlohmann::json(value), who);
    }

private:
    std::vector<std::function<void(T)>> listeners_;
};

// Runs fn; an exception is logged with the owner's name.
void runGuarded(const std::function<void()>& fn, const std::string& owner);

}  // namespace gr
