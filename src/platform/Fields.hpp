#pragma once
// The one declaration of a component's editor-set fields. Each component lists
// its fields once in fields(FieldVisitor&); that list serves scene loading,
// cloning, the --dump output and data checking.
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "platform/Math.hpp"
#include "platform/Object.hpp"

namespace gr {

class GameObject;
class Component;

// Named assets: resolved lazily by the system that uses them (renderer, audio).
struct SpriteRef {
    std::string name;  // path under assets/sprites without extension; empty = none
    bool operator==(const SpriteRef&) const = default;
    bool empty() const { return name.empty(); }
};
struct AudioClipRef {
    std::string name;  // clip name (generated audio folder); empty = none
    bool operator==(const AudioClipRef&) const = default;
    bool empty() const { return name.empty(); }
};
struct MaterialRef {
    std::string name;  // material name; empty = the default
    bool operator==(const MaterialRef&) const = default;
    bool empty() const { return name.empty(); }
};

// What a reference field may point at: a scene object, or a component of one type.
struct RefKind {
    const char* typeName;                // "GameObject" or the component type name
    Object* (*pick)(GameObject* target);  // the object or the component on it, or nullptr
    bool (*accepts)(Object* o);
};

template <class T>
const RefKind& refKindOf();

struct RefField {
    RefBase* ref;
    const RefKind* kind;
};

// A vector<Ref<T>> seen without its T.
struct RefListField {
    void* list;
    const RefKind* kind;
    std::size_t (*size)(void*);
    RefBase& (*at)(void*, std::size_t);
    void (*resize)(void*, std::size_t);
};

using FieldPtr = std::variant<int*, float*, bool*, std::string*, Vec2*, Vec3*, Color*, SpriteRef*,
                              AudioClipRef*, MaterialRef*, RefField, std::vector<int>*, std::vector<float>*,
                              std::vector<bool>*, std::vector<std::string>*, std::vector<Vec2>*,
                              std::vector<Vec3>*, std::vector<Color>*, std::vector<SpriteRef>*,
                              std::vector<AudioClipRef>*, std::vector<MaterialRef>*, RefListField,
                              nlohmann::json*>;

// Name of a field kind, for error messages ("expected a number").
const char* fieldKindName(const FieldPtr& p);

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void visit(const char* name, FieldPtr field) = 0;

    template <class T>
    void operator()(const char* name, T& value) {
        if constexpr (std::is_enum_v<T>) {
            static_assert(sizeof(T) == sizeof(int));
            visit(name, reinterpret_cast<int*>(&value));
        } else {
            visit(name, FieldPtr(&value));
        }
    }
    template <class T>
    void operator()(const char* name, Ref<T>& ref) {
        visit(name, RefField{&ref, &refKindOf<T>()});
    }
    template <class T>
    void operator()(const char* name, std::vector<Ref<T>>& list) {
        visit(name, RefListField{&list, &refKindOf<T>(),
                                 [](void* l) { return static_cast<std::vector<Ref<T>>*>(l)->size(); },
                                 [](void* l, std::size_t i) -> RefBase& {
                                     return (*static_cast<std::vector<Ref<T>>*>(l))[i];
                                 },
                                 [](void* l, std::size_t n) { static_cast<std::vector<Ref<T>>*>(l)->resize(n); }});
    }
};

// Collects the fields of one component in declaration order.
struct FieldList : FieldVisitor {
    std::vector<std::pair<const char*, FieldPtr>> items;
    void visit(const char* name, FieldPtr field) override { items.emplace_back(name, field); }
};

}  // namespace gr
