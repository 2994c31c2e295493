/*
 * Finds a component's field by its text name at run time and reads or writes it through the
 * pointer the field visitor collected. The typed accessors share one lookup, which logs an unknown
 * name, and report failure by an empty optional, false or null, so callers need no checks of their
 * own.
 */
#include "ads/FieldAccess.hpp"

#include "platform/Component.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"

namespace gr {

namespace {

// The result points into the caller's list, so that list must outlive it.
const FieldPtr* lookup(Component* c, const std::string& field, FieldList& list) {
    if (!c || !c->alive()) return nullptr;
    c->fields(list);
    for (auto& [name, ptr] : list.items)
        if (field == name) return &ptr;
    Log::error(std::string(c->typeName()) + " has no field \"" + field + "\"");
    return nullptr;
}

template <class T>
T* value(Component* c, const std::string& field) {
    FieldList list;
    const FieldPtr* f = lookup(c, field, list);
    if (!f) return nullptr;
    // The kind must match exactly: asking for an int where the field is a bool logs an error and
    // yields null.
    if (auto* p = std::get_if<T*>(f)) return *p;
    Log::error(std::string(c->typeName()) + "." + field + " is not of the kind asked for");
    return nullptr;
}

}  // namespace

std::optional<int> FieldAccess::getInt(Component* c, const std::string& field) {
    if (int* p = value<int>(c, field)) return *p;
    return std::nullopt;
}

bool FieldAccess::setInt(Component* c, const std::string& field, int v) {
    int* p = value<int>(c, field);
    if (p) *p = v;
    return p != nullptr;
}

bool FieldAccess::setBool(Component* c, const std::string& field, bool v) {
    bool* p = value<bool>(c, field);
    if (p) *p = v;
    return p != nullptr;
}

GameObject* FieldAccess::getObject(Component* c, const std::string& field) {
    FieldList list;
    const FieldPtr* f = lookup(c, field, list);
    // Unlike value(), a field of another kind gives null here without a log line.
    auto* r = f ? std::get_if<RefField>(f) : nullptr;
    return r ? dynamic_cast<GameObject*>(r->ref->object()) : nullptr;
}

}  // namespace gr
