#include "platform/Methods.hpp"

#include <cstdlib>

#include "platform/World.hpp"

namespace gr {

std::map<std::string, Methods::Fn>& Methods::table() {
    static std::map<std::string, Fn> t;
    return t;
}

bool Methods::put(const char* type, const char* name, Fn fn) {
    table()[std::string(type) + "." + name] = std::move(fn);
    return true;
}

int Methods::toInt(const std::string& a) { return int(std::strtol(a.c_str(), nullptr, 10)); }
float Methods::toFloat(const std::string& a) { return std::strtof(a.c_str(), nullptr); }

bool Methods::has(const std::string& type, const std::string& method) {
    return table().count(type + "." + method) != 0;
}

bool Methods::call(Component* c, const std::string& method, const std::string& arg) {
    if (!c || !c->alive()) return false;
    auto it = table().find(std::string(c->typeName()) + "." + method);
    if (it == table().end()) return false;
    Fn fn = it->second;
    c->world().guard(c, method.c_str(), [&] { fn(*c, arg); });
    return true;
}

Component* Methods::findFirst(World& world, const std::string& type) {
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
    return call(findFirst(world, type), method, arg);
}

}  // namespace gr
