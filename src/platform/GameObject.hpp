/*
 * Ties scene objects into a tree and lets code look up the components on them by type. Each
 * GameObject holds one Transform by value, and the tree lives in the transforms as plain pointers,
 * so a search steps from transform to child transform and back to the object through gameObject().
 * Components are owned by their object through unique_ptr, and the lookups hand out borrowed
 * pointers. Unless inactive objects are asked for, child searches check activeInHierarchy() once
 * at the start, then test just each child's own flags on the way down.
 */
#pragma once
// Scene objects: a tree of named, tagged objects with a transform and components.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/Object.hpp"
#include "platform/TypeCast.hpp"

namespace gr {

class World;
class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    Transform* root();
    int childCount() const { return int(children_.size()); }
    Transform* child(int i) const;  // nullptr when out of range
    // Returned by reference to the live list: re-parenting or reordering while looping over it can
    // invalidate the iterators, so copy it first if the loop body changes the tree.
    const std::vector<Transform*>& children() const { return children_; }
    // Re-parent; with worldPositionStays the object keeps its world position, rotation and scale.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // 1 << 30 stands for "past the end"; this relies on setSiblingIndex accepting an index larger
    // than the child count.
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    void setAsFirstSibling() { setSiblingIndex(0); }
    bool isChildOf(const Transform* other) const;  // other is this or one of its ancestors
    Transform* find(const std::string& path) const;  // "a/b/c" below this object

    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRot_; }
    void setLocalRotation(Quat q);
    // Computed back from the quaternion, so the angles can differ from those that were set: (0,
    // -90, 0) reads back as (0, 270, 0). Keep a separate angle when counting turns or comparing
    // with a set value.
    Vec3 localEulerAngles() const { return localRot_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::euler(deg)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const { return localToWorld().translation(); }
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    Vec3 lossyScale() const;

    const Mat4& localToWorld() const;
    // Inverted anew on each call. Code that converts many points should keep the matrix rather
    // than call inverseTransformPoint in a loop.
    Mat4 worldToLocal() const { return localToWorld().inverseAffine(); }
    Vec3 transformPoint(Vec3 p) const { return localToWorld().point(p); }
    Vec3 inverseTransformPoint(Vec3 p) const { return worldToLocal().point(p); }
    // Goes through the rotation alone, so position and scale do not affect the result;
    // transformPoint applies all three.
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }

    void translate(Vec3 d, bool worldSpace = false);  // own axes by default
    void rotate(Vec3 eulerDeg, bool worldSpace = false);
    void lookAt(Vec3 target, Vec3 up = {0, 1, 0});

    // Increases whenever the world transform of this object may have changed
    // (its own or an ancestor's); physics and rendering compare it.
    unsigned long long version() const { return version_; }

private:
    friend class GameObject;
    friend class World;
    void markDirty();
    void detachFromParent();

    // A reference cannot be rebound, so a transform belongs to the same object for its whole life.
    GameObject& owner_;
    // Borrowed, like the entries of children_: the transforms live inside their GameObjects, so a
    // link must be removed before the object behind it goes away.
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPos_{};
    Quat localRot_{};
    Vec3 localScale_{1, 1, 1};
    // Mutable, together with dirty_, so that the const localToWorld() can refresh the cached
    // matrix. It starts as identity with dirty_ set, which marks it as not yet computed.
    mutable Mat4 world_;
    mutable bool dirty_ = true;
    // Starts at 1, so an observer whose remembered version starts at 0 sees a difference on its
    // first comparison.
    unsigned long long version_ = 1;
};

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return world_; }
    std::string name;
    const std::string& tag() const { return tag_; }
    void setTag(const std::string& tag);
    bool compareTag(const std::string& tag) const { return tag_ == tag; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const;
    GameObject* child(int index) const;
    int childCount() const { return transform_.childCount(); }
    void setParent(GameObject* parent, bool worldPositionStays = true);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    // Templates (loaded resources and their copies in a template store) never run.
    bool isTemplate() const { return template_; }
    bool isPersistent() const { return persistent_; }
    bool isDestroyed() const { return destroyed_; }

    template <class T>
    T* getComponent() const {
        // The first match in list order wins. A component that is no longer alive() is passed over
        // even while it is still in the list, so a live one of the same type behind it can be
        // found.
        for (auto& c : components_)
            if (auto* t = as<T>(c.get()); t && c->alive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = as<T>(c.get()); t && c->alive()) out.push_back(t);
        return out;
    }
    // This object first, then its children depth first (inactive ones too when asked).
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    Component* getComponent(const std::string& typeName) const;
    // The unfiltered list: unlike getComponent<T>() it can include components whose alive() is
    // already false.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* addComponent() {
        auto c = std::make_unique<T>();
        // Taken before the move, because c is empty once ownership has gone to addComponentPtr.
        // The caller gets a borrowed pointer and must not delete it.
        T* raw = c.get();
        addComponentPtr(std::move(c));
        return raw;
    }
    Component* addComponent(const std::string& typeName);
    Component* addComponentPtr(std::unique_ptr<Component> c);

    // Path from its root, "Canvas/PopupPause/BtContinue".
    std::string path() const;

    // Trigger contact messages go to every component of the object.
    void sendTriggerEnter(Collider2D& other);
    void sendTriggerExit(Collider2D& other);

private:
    friend class World;
    friend class Transform;
    friend class SceneLoader;

    // Components through the remembered cast; interfaces that are no component
    // through dynamic_cast.
    template <class T>
    static T* as(Component* c) {
        // The choice is made at compile time. remove_const_t lets a lookup for a const type share
        // the cast of the plain one; an interface outside the Component hierarchy needs the
        // run-time cross-cast.
        if constexpr (std::is_base_of_v<Component, T>) return componentAs<std::remove_const_t<T>>(c);
        else return dynamic_cast<T*>(c);
    }
    // Below an active object a child is active when it is itself: no walk up the tree.
    bool activeUnderActiveParent() const { return activeSelf_ && !template_ && !destroyed_; }
    template <class T>
    T* firstInChildren(bool includeInactive) const;
    template <class T>
    void collectInChildren(bool includeInactive, std::vector<T*>& out) const;

    World& world_;
    std::string tag_ = "Untagged";
    Transform transform_;
    // Declared after transform_, so on destruction the components still listed here are destroyed
    // first, while transform_ and tag_ still exist.
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool template_ = false;
    bool persistent_ = false;
    bool destroyed_ = false;
    std::size_t slot_ = 0;  // position in the world's object list
};

template <class T>
T* Component::getComponent() const {
    // Defined here because the call needs the complete GameObject type. A component without an
    // object yields nullptr.
    return gameObject() ? gameObject()->getComponent<T>() : nullptr;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    // This check covers the ancestors once and sets up what firstInChildren relies on: the object
    // it starts from is active in the hierarchy.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    return firstInChildren<T>(includeInactive);
}

template <class T>
T* GameObject::firstInChildren(bool includeInactive) const {
    // The object's own activity is not tested here; the caller has done that, either at the public
    // entry or in the loop below.
    if (auto* c = getComponent<T>()) return c;
    for (Transform* ch : transform_.children()) {
        const GameObject& g = ch->gameObject();
        // Skipping a child drops its whole subtree. If A is inactive and its child B has
        // activeSelf_ set, B is not visited, which is right because B is inactive through A. With
        // includeInactive no flag is tested, so template and destroyed children are walked too.
        if (!includeInactive && !g.activeUnderActiveParent()) continue;
        if (auto* c = g.firstInChildren<T>(includeInactive)) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    collectInChildren<T>(includeInactive, out);
    return out;
}

template <class T>
void GameObject::collectInChildren(bool includeInactive, std::vector<T*>& out) const {
    // Appends to the one vector shared by the whole recursion, so no partial lists are merged and
    // the order is parent first, then each child's subtree.
    for (auto& c : components_)
        if (auto* t = as<T>(c.get()); t && c->alive()) out.push_back(t);
    for (Transform* ch : transform_.children()) {
        const GameObject& g = ch->gameObject();
        if (!includeInactive && !g.activeUnderActiveParent()) continue;
        g.collectInChildren<T>(includeInactive, out);
    }
}

template <class T>
T* GameObject::getComponentInParent() const {
    // Starts at this object, not at its parent, and does not look at activity on the way up. A
    // root's parent() must be null for the loop to end.
    for (const GameObject* g = this; g; g = g->parent())
        if (auto* c = g->getComponent<T>()) return c;
    return nullptr;
}

template <class T>
const RefKind& refKindOf() {
    if constexpr (std::is_same_v<T, GameObject>) {
        // A function-local static in a template gives one RefKind for each T, built on first use
        // and kept until the program ends, so the returned reference can be stored.
        static const RefKind k{"GameObject", [](GameObject* g) -> Object* { return g; },
                               [](Object* o) { return dynamic_cast<GameObject*>(o) != nullptr; }};
        return k;
    } else {
        static_assert(std::is_base_of_v<Component, T>, "references point at objects or components");
        // A null object resolves to null, and so does an object without a live T. The second
        // function accepts null as well, since dynamic_cast of null gives null and the test is
        // then false.
        static const RefKind k{T::staticTypeName(), [](GameObject* g) -> Object* { return g ? g->getComponent<T>() : nullptr; },
                               [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }};
        return k;
    }
}

}  // namespace gr
