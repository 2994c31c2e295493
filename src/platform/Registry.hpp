/*
 * Maps component type names to factories and callback flags, so that a component can be made from
 * the name scene data gives. Types enter through add, and find returns null for a name that was
 * not added.
 */
#pragma once
// Component types by name, for scene data and cloning.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/Component.hpp"

namespace gr {

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    // Which callbacks the type overrides: the engine keeps only those in its per-frame lists.
    bool hasUpdate = true, hasLateUpdate = true, hasFixedUpdate = true;
};

class ComponentRegistry {
public:
    template <class T>
    static bool add() {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentType t;
        t.name = T::staticTypeName();
        t.create = [] { return std::unique_ptr<Component>(new T()); };
        // &T::update keeps the type void (Component::*)() while T merely inherits it. An override
        // changes the class in that type, so the comparison needs no instance.
        t.hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        t.hasLateUpdate = !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
        t.hasFixedUpdate = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
        // Adding a name again replaces its earlier entry.
        table()[t.name] = std::move(t);
        return true;
    }
    static const ComponentType* find(const std::string& name) {
        auto it = table().find(name);
        return it == table().end() ? nullptr : &it->second;
    }
    static const std::map<std::string, ComponentType>& all() { return table(); }

private:
    static std::map<std::string, ComponentType>& table() {
        // Built on first use, so add can run during static initialisation in any source file.
        static std::map<std::string, ComponentType> t;
        return t;
    }
};

}  // namespace gr
