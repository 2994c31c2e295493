/*
 * Holds the object tree and its link to the world. Transforms store local values and derive world
 * matrices on demand, so each change must mark the whole subtree dirty. A GameObject owns its
 * components and its transform, and reports changes of parent, tag, activity and components to its
 * World after its own state is updated. Components reach the world through their owner and hand
 * timers and routines to its scheduler, so they must be attached before using either.
 */
#include "platform/GameObject.hpp"

#include <algorithm>

#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

// ---------------------------------------------------------------- Transform

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::child(int i) const {
    return i >= 0 && i < int(children_.size()) ? children_[i] : nullptr;
}

int Transform::siblingIndex() const {
    if (!parent_) {
        const auto& roots = owner_.world().roots();
        auto it = std::find(roots.begin(), roots.end(), &owner_);
        // A root that isn't in the world's list gets 0 rather than an error.
        return it == roots.end() ? 0 : int(it - roots.begin());
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return int(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;  // root order is the scene's; not needed by the game
    auto& v = parent_->children_;
    auto it = std::find(v.begin(), v.end(), this);
    if (it == v.end()) return;
    // Removed before clamping, so index is the final position. With children A, B, C, moving A to
    // 2 leaves B, C, and inserting at 2 gives B, C, A; an index of 9 is clamped to the same place.
    v.erase(it);
    index = std::clamp(index, 0, int(v.size()));
    v.insert(v.begin() + index, this);
    owner_.world().hierarchyChanged();
    markDirty();  // drawing order follows sibling order
}

// A transform counts as its own child here. setParent relies on that to refuse an object as its
// own parent as well as any of its descendants.
bool Transform::isChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Walks down one name per '/' part, skipping empty parts and ".", so "a//b" equals "a/b" and an
// empty path returns this transform. Among children of the same name the first is taken with no
// backtracking: if only the second "a" has a "b", "a/b" gives nullptr.
Transform* Transform::find(const std::string& path) const {
    const Transform* cur = this;
    std::size_t start = 0;
    while (cur && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty() && part != ".") {
            const Transform* next = nullptr;
            for (Transform* c : cur->children_)
                if (c->owner_.name == part) {
                    next = c;
                    break;
                }
            cur = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

// Goes through the whole subtree even where it is already dirty, so version_ rises with every
// change and can be compared to notice one.
void Transform::markDirty() {
    dirty_ = true;
    ++version_;
    for (Transform* c : children_) c->markDirty();
}

void Transform::setLocalPosition(Vec3 p) {
    localPos_ = p;
    markDirty();
}
void Transform::setLocalRotation(Quat q) {
    // Kept at unit length because rotate() multiplies onto the stored value, and rounding errors
    // would otherwise build up.
    localRot_ = q.normalized();
    markDirty();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    markDirty();
}

// Recomputes only when dirty, bringing dirty ancestors up to date first through the recursion. The
// reference is to the cached matrix, so its contents change after a later move.
const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        Mat4 local = Mat4::trs(localPos_, localRot_, localScale_);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

void Transform::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->worldToLocal().point(p) : p);
}

Quat Transform::rotation() const {
    // Multiplies ancestors in on the left: for root R, parent P and local L the result is R * P *
    // L. Scale plays no part.
    Quat q = localRot_;
    for (Transform* t = parent_; t; t = t->parent_) q = t->localRot_ * q;
    return q;
}

void Transform::setRotation(Quat q) {
    // Solves parent * local = q for local, hence the inverse on the left.
    setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}

// Combines the scales up the chain without regard to rotation, so under a rotated parent with
// uneven scale it is only an approximation.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* t = parent_; t; t = t->parent_) s = Vec3::scale(s, t->localScale_);
    return s;
}

void Transform::translate(Vec3 d, bool worldSpace) {
    if (worldSpace) setPosition(position() + d);
    else setPosition(position() + rotation() * d);
}

void Transform::rotate(Vec3 eulerDeg, bool worldSpace) {
    // Multiplying on the left turns about the world's axes, on the right about the object's own.
    Quat r = Quat::euler(eulerDeg);
    if (worldSpace) setRotation(r * rotation());
    else setLocalRotation(localRot_ * r);
}

void Transform::lookAt(Vec3 target, Vec3 up) {
    Vec3 d = target - position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation is left alone.
    if (d.sqrMagnitude() < 1e-12f) return;
    setRotation(Quat::lookRotation(d, up));
}

// Only unlinks the two sides. Marking dirty and telling the world are left to the caller, as
// setParent does.
void Transform::detachFromParent() {
    if (!parent_) return;
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->isChildOf(this)) return;  // would make a cycle
    // World values and activity must be read before detaching, since they depend on the old
    // parent. The object is then added as the last child of the new one.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scale = lossyScale();
    bool wasActive = owner_.activeInHierarchy();
    detachFromParent();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    if (worldPositionStays) {
        if (parent) {
            localPos_ = parent->worldToLocal().point(pos);
            localRot_ = (parent->rotation().inverse() * rot).normalized();
            // Divides the old world scale by the new parent's: 6 under a parent of 2 becomes 3.
            // Where the parent's scale is 0 the value is kept, avoiding a division by zero.
            Vec3 ps = parent->lossyScale();
            auto div = [](float a, float b) { return b != 0 ? a / b : a; };
            localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
        } else {
            localPos_ = pos;
            localRot_ = rot;
            localScale_ = scale;
        }
    }
    markDirty();
    // Called last, when links and local values are final; wasActive lets the world tell whether
    // the move changed the object's activity.
    owner_.world().parentChanged(&owner_, wasActive);
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(world), transform_(*this) {}

// The body runs before the members are destroyed, so the object is already marked dead while its
// components are being torn down.
GameObject::~GameObject() { markDead(); }

void GameObject::setTag(const std::string& tag) {
    if (tag == tag_) return;
    std::string old = tag_;
    tag_ = tag;
    world_.tagChanged(this, old);
}

GameObject* GameObject::parent() const {
    return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

GameObject* GameObject::child(int index) const {
    Transform* t = transform_.child(index);
    return t ? &t->gameObject() : nullptr;
}

void GameObject::setParent(GameObject* p, bool worldPositionStays) {
    transform_.setParent(p ? &p->transform() : nullptr, worldPositionStays);
}

// One inactive ancestor is enough to make this false. The template and destroyed flags are checked
// on this object alone.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent())
        if (!g->activeSelf_) return false;
    return !template_ && !destroyed_;
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_ || destroyed_) return;
    // Compared before and after because an inactive ancestor can hide the change; then neither
    // notification is sent, though the flag is stored.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    world_.hierarchyChanged();
    bool now = activeInHierarchy();
    if (!was && now) world_.objectActivated(this);
    else if (was && !now) world_.objectDeactivated(this);
}

Component* GameObject::getComponent(const std::string& typeName) const {
    for (auto& c : components_)
        if (c->alive() && typeName == c->typeName()) return c.get();
    return nullptr;
}

Component* GameObject::addComponent(const std::string& typeName) {
    const ComponentType* t = ComponentRegistry::find(typeName);
    if (!t) {
        Log::error("unknown component type \"" + typeName + "\" added to " + path());
        return nullptr;
    }
    return addComponentPtr(t->create());
}

// Attached and stored before the world is told, so code run from componentAdded can already use
// the owner and find the component. The returned pointer stays valid as the list grows, since only
// the unique_ptrs move.
Component* GameObject::addComponentPtr(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->attach(this);
    components_.push_back(std::move(c));
    world_.componentAdded(raw);
    return raw;
}

std::string GameObject::path() const {
    std::string p = name;
    for (GameObject* g = parent(); g; g = g->parent()) p = g->name + "/" + p;
    return p;
}

void GameObject::sendTriggerEnter(Collider2D& other) {
    // Index loop: a callback may add components.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // Tested again for each component, so if one callback destroys the object the remaining
        // ones are skipped. sendTriggerExit has no such test and still reaches living components
        // of a destroyed object.
        if (!c->alive() || destroyed_) continue;
        world_.guard(c, "onTriggerEnter", [&] { c->onTriggerEnter(other); });
    }
}

void GameObject::sendTriggerExit(Collider2D& other) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->alive()) continue;
        world_.guard(c, "onTriggerExit", [&] { c->onTriggerExit(other); });
    }
}

// ---------------------------------------------------------------- Component

Transform& Component::transform() const { return owner_->transform(); }
// Needs an owner, so a component's constructor can't call this: addComponentPtr attaches only
// after the component is built.
World& Component::world() const { return owner_->world(); }
const std::string& Component::name() const { return owner_->name; }
const std::string& Component::tag() const { return owner_->tag(); }

void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // The flag is stored even without an owner, but the world hears of it only for an attached,
    // living component.
    if (owner_ && alive()) owner_->world().componentEnabledChanged(this, on);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && alive() && owner_ && owner_->activeInHierarchy();
}

void Component::startRoutine(Routine routine) { world().scheduler().start(this, {}, std::move(routine)); }
void Component::startRoutine(std::string name, Routine routine) {
    world().scheduler().start(this, std::move(name), std::move(routine));
}
void Component::stopRoutine(const std::string& name) { world().scheduler().stop(this, name); }
void Component::stopAllRoutines() { world().scheduler().stopAll(this); }

void Component::invoke(std::string name, float delay, std::function<void()> fn) {
    // The -1 stands where invokeRepeating passes its interval; both go through the same scheduler
    // call and are cancelled by name with cancelInvoke.
    world().scheduler().invoke(this, std::move(name), delay, -1, std::move(fn));
}
void Component::invokeRepeating(std::string name, float delay, float interval, std::function<void()> fn) {
    world().scheduler().invoke(this, std::move(name), delay, interval, std::move(fn));
}
void Component::cancelInvoke(const std::string& name) { world().scheduler().cancelInvoke(this, name); }
bool Component::isInvoking(const std::string& name) const { return world().scheduler().isInvoking(this, name); }

}  // namespace gr
