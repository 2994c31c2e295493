#pragma once
// Walks over the active components of one type, without a dynamic_cast per
// component (componentAs, in TypeCast.hpp, remembers the answer per type).
#include "platform/GameObject.hpp"

namespace gr {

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
