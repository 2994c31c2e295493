/*
 * Runs a component's bindable method by name, with a text argument turned into JSON first.
 * callOnFirst checks that the type is registered, findFirst searches the scene for it, and call
 * does the guarded invocation. A search that finds nothing passes null to call, which answers
 * false.
 */
#include "platform/Methods.hpp"

#include <cstdlib>

#include "platform/Log.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

namespace {
// A number must use up the whole text: "12" becomes an integer, "1.5" stops strtol at the dot and
// becomes a real, and "12px" stays text.
nlohmann::json argument(const std::string& a) {
    if (a.empty()) return nullptr;
    char* end = nullptr;
    long v = std::strtol(a.c_str(), &end, 10);
    if (end && *end == 0) return v;
    double d = std::strtod(a.c_str(), &end);
    if (end && *end == 0) return d;
    return a;
}
}  // namespace

bool Methods::call(Component* c, const std::string& method, const std::string& arg) {
    if (!c || !c->alive() || !c->gameObject()) return false;
    // Set only when the bound call returns, so a method that throws leaves it false.
    bool done = false;
    std::string why;
    c->world().guard(c, method.c_str(), [&] {
        done = UiBindings::call(*c->gameObject(), std::string(c->typeName()) + "." + method, argument(arg), why);
    });
    return done;
}

Component* Methods::findFirst(World& world, const std::string& type) {
    // Pushing in reverse makes the stack pop in scene order, depth first. An inactive object is
    // dropped with its whole subtree.
    std::vector<GameObject*> stack(world.roots().rbegin(), world.roots().rend());
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (!g->activeSelf()) continue;
        if (Component* c = g->getComponent(type)) return c;
        auto& kids = g->transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    return nullptr;
}

bool Methods::callOnFirst(World& world, const std::string& type, const std::string& method, const std::string& arg) {
    // A type no component registers is a fault of the caller, not an absent object.
    if (!ComponentRegistry::find(type)) {
        Log::error("call " + type + "." + method + ": no component type \"" + type + "\" is registered");
        return false;
    }
    return call(findFirst(world, type), method, arg);
}

}  // namespace gr
