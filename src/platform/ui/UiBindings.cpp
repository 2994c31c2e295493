/*
 * Finds a method by name on an object's components and calls it with a JSON argument. Components
 * register their methods in one shared table; call() splits an optional type from the name, looks
 * up the entries and lets the first one that accepts a live component run. The entry's invoker
 * uses convert() to turn the JSON into the parameter type, and a refusal comes back as false with
 * the reason in `why`.
 */
#include "platform/ui/UiBindings.hpp"

#include <cmath>
#include <cstdint>

#include "platform/FieldJson.hpp"
#include "platform/GameObject.hpp"

namespace gr {

std::map<std::string, std::vector<UiBindings::Entry>>& UiBindings::table() {
    // Built on first use, so registrations that run during static initialisation of other source
    // files work in whatever order they come.
    static std::map<std::string, std::vector<Entry>> t;
    return t;
}

const std::vector<UiBindings::Entry>* UiBindings::find(const std::string& method) {
    auto it = table().find(method);
    return it == table().end() ? nullptr : &it->second;
}

bool UiBindings::convert(const nlohmann::json& v, int& out, std::string& why) {
    if (v.is_boolean()) {
        out = v.get<bool>() ? 1 : 0;
        return true;
    }
    if (v.is_number()) {
        double d = v.get<double>();
        // The range is tested before the cast, since converting an out-of-range double to int is
        // undefined. 3.0 passes, 3.5 does not.
        if (d >= double(INT32_MIN) && d <= double(INT32_MAX) && d == std::trunc(d)) {
            out = int(d);
            return true;
        }
    }
    why = "expected a whole number, got " + jsonPreview(v);
    return false;
}

bool UiBindings::convert(const nlohmann::json& v, float& out, std::string& why) {
    if (v.is_number()) {
        out = v.get<float>();
        return true;
    }
    why = "expected a number, got " + jsonPreview(v);
    return false;
}

bool UiBindings::convert(const nlohmann::json& v, bool& out, std::string& why) {
    if (v.is_boolean()) {
        out = v.get<bool>();
        return true;
    }
    if (v.is_number_integer()) {
        out = v.get<int>() != 0;
        return true;
    }
    why = "expected true or false, got " + jsonPreview(v);
    return false;
}

bool UiBindings::convert(const nlohmann::json& v, std::string& out, std::string& why) {
    if (v.is_string()) {
        out = v.get<std::string>();
        return true;
    }
    // Null becomes an empty text, so a text method can be bound to an event that carries no value,
    // where an int or float method is refused.
    if (v.is_null()) {
        out.clear();
        return true;
    }
    if (v.is_number() || v.is_boolean()) {
        out = v.dump();
        return true;
    }
    why = "expected a text, got " + jsonPreview(v);
    return false;
}

bool UiBindings::call(GameObject& target, const std::string& method, const nlohmann::json& arg, std::string& why) {
    std::string type, name = method;
    // Splits at the last dot: "A.B.Run" gives type "A.B" and name "Run".
    if (auto dot = method.rfind('.'); dot != std::string::npos) {
        type = method.substr(0, dot);
        name = method.substr(dot + 1);
    }
    // Answered before the table is searched, so a component's own "SetActive" is reached only with
    // its type in front.
    if (name == "SetActive" && (type.empty() || type == "GameObject")) {
        bool on = false;
        if (!convert(arg, on, why)) return false;
        target.setActive(on);
        return true;
    }
    const std::vector<Entry>* entries = find(name);
    if (entries) {
        for (auto& c : target.components()) {
            if (!c->alive()) continue;
            for (const Entry& e : *entries) {
                // The type may be the component's own or the one that registered the method, so a
                // base class name also finds derived components.
                if (!type.empty() && type != c->typeName() && type != e.typeName) continue;
                // The first match decides, even if its argument is refused. Returning here also
                // ends the loop before it could walk a component list the method has changed.
                if (e.accepts(c.get())) return e.invoke(*c, arg, why);
            }
        }
    }
    why = "no bindable method \"" + method + "\" on " + target.path();
    return false;
}

}  // namespace gr
