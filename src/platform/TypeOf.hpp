#pragma once
// `componentAs<T>(c)`: c as a T, or nullptr, like dynamic_cast, with the answer
// remembered per dynamic type. A failing dynamic_cast walks the class tree and
// compares type names, too slow for code that asks it of every widget or every
// object each frame.
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "platform/GameObject.hpp"

namespace gr {

template <class T>
T* componentAs(Component* c) {
    static_assert(std::is_base_of_v<Component, T>, "a component type");
    if (!c) return nullptr;
    // A small table indexed by the type's address, the full map behind it.
    struct Slot {
        const std::type_info* type = nullptr;
        bool is = false;
    };
    static Slot recent[64];
    static std::unordered_map<const std::type_info*, bool> known;
    const std::type_info* type = &typeid(*c);
    Slot& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 63];
    if (slot.type != type) {
        auto it = known.find(type);
        if (it == known.end()) it = known.emplace(type, dynamic_cast<T*>(c) != nullptr).first;
        slot = {type, it->second};
    }
    return slot.is ? static_cast<T*>(c) : nullptr;
}

namespace detail {
template <class T, class Fn>
void visitActive(GameObject& o, Fn& fn) {
    for (auto& c : o.components())
        if (T* t = componentAs<T>(c.get()); t && c->alive()) fn(t);
    // The parent is active, so a child is active when its own flag is.
    for (Transform* ch : o.transform().children())
        if (ch->gameObject().activeSelf()) visitActive<T>(ch->gameObject(), fn);
}
}  // namespace detail

// Every alive T on the active objects under (and on) root, in hierarchy order:
// what World::findObjectsOfType gives, without a dynamic_cast per component.
template <class T, class Fn>
void forEachActiveComponent(GameObject& root, Fn&& fn) {
    if (root.activeInHierarchy()) detail::visitActive<T>(root, fn);
}

}  // namespace gr
