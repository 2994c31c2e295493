#pragma once
// `componentAs<T>(c)`: c as a T, or nullptr, like dynamic_cast, with the answer
// remembered per dynamic type. A dynamic_cast walks the class tree and, across
// shared objects, compares type names: too slow for code that asks it of every
// component of every object each frame. The game runs on one thread.
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "platform/Component.hpp"

namespace gr {

template <class T>
T* componentAs(Component* c) {
    static_assert(std::is_base_of_v<Component, T>, "a component type");
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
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
}

template <class T>
const T* componentAs(const Component* c) {
    return componentAs<T>(const_cast<Component*>(c));
}

}  // namespace gr
