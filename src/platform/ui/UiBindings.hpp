#pragma once
// The methods scene data may bind to widget events (a button's onClick, a
// dropdown's onValueChanged), declared once by the component that has them:
//
//   UiBindings::add<MenuBeginScript>("PlayGame", &MenuBeginScript::PlayGame);
//   UiBindings::add<MenuMapLevel>("ClickScene", &MenuMapLevel::ClickScene);   // void(int)
//
// (typically at namespace scope in the component's .cpp:
//   static const bool bound = UiBindings::add<...>(...);)
// A method takes no argument or one int, float, bool or text. The binding's
// argument comes from the data; a binding without one passes the event's own
// value (a dropdown's new index, a slider's value) when the method takes one.
// Registered for every object: "SetActive" (bool) on the object itself.
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Component.hpp"

namespace gr {

class GameObject;

class UiBindings {
public:
    // Calls the method on c; false with a reason when the argument does not fit.
    using Invoker = std::function<bool(Component& c, const nlohmann::json& arg, std::string& why)>;
    struct Entry {
        std::string typeName;
        bool (*accepts)(Component*);
        Invoker invoke;
    };

    template <class T, class R>
    static bool add(const std::string& method, R (T::*fn)()) {
        return addEntry<T>(method, [fn](Component& c, const nlohmann::json&, std::string&) {
            (static_cast<T&>(c).*fn)();
            return true;
        });
    }
    template <class T, class R, class A>
    static bool add(const std::string& method, R (T::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        return addEntry<T>(method, [fn](Component& c, const nlohmann::json& arg, std::string& why) {
            Arg value{};
            if (!convert(arg, value, why)) return false;
            (static_cast<T&>(c).*fn)(value);
            return true;
        });
    }

    // Finds the method on the object (a component that registered it, or "Type.Method"
    // for one type) and calls it. False with a reason: no such method, a bad argument.
    static bool call(GameObject& target, const std::string& method, const nlohmann::json& arg, std::string& why);
    static const std::vector<Entry>* find(const std::string& method);

    static bool convert(const nlohmann::json& v, int& out, std::string& why);
    static bool convert(const nlohmann::json& v, float& out, std::string& why);
    static bool convert(const nlohmann::json& v, bool& out, std::string& why);
    static bool convert(const nlohmann::json& v, std::string& out, std::string& why);

private:
    template <class T>
    static bool addEntry(const std::string& method, Invoker inv) {
        const char* name;
        if constexpr (requires { T::staticTypeName(); }) name = T::staticTypeName();
        else name = T::kTypeName;
        table()[method].push_back({name, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }, std::move(inv)});
        return true;
    }
    static std::map<std::string, std::vector<Entry>>& table();
};

}  // namespace gr
