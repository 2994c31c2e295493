#pragma once
// Behaviour lives in components attached to scene objects. The engine calls:
//   awake()       when created (the object is active for the first time)
//   onEnable()    each time it becomes enabled and active
//   start()       once, before its first frame, only while enabled and active
//   update()      each frame            lateUpdate() after all updates
//   fixedUpdate() each physics step
//   onTriggerEnter/Exit(other)  trigger contact begin / end
//   onDisable()   each time it stops being enabled and active
//   onDestroy()   when destroyed (only if awake() ran)
#include <functional>
#include <string>

#include "platform/Fields.hpp"
#include "platform/Object.hpp"
#include "platform/Routine.hpp"

namespace gr {

class GameObject;
class Transform;
class World;
class Collider2D;

class Component : public Object {
public:
    ~Component() override = default;

    virtual const char* typeName() const = 0;
    virtual void fields(FieldVisitor&) {}

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onTriggerEnter(Collider2D& /*other*/) {}
    virtual void onTriggerExit(Collider2D& /*other*/) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;  // the object's name
    const std::string& tag() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T>
    T* getComponent() const;

    // Timed routines, owned by this component and ended with its object.
    void startRoutine(Routine routine);
    void startRoutine(std::string name, Routine routine);
    void stopRoutine(const std::string& name);
    void stopAllRoutines();

    // Delayed calls by name, counted in game time.
    void invoke(std::string name, float delay, std::function<void()> fn);
    void invokeRepeating(std::string name, float delay, float interval, std::function<void()> fn);
    void cancelInvoke(const std::string& name = {});
    bool isInvoking(const std::string& name) const;

    // Engine bookkeeping.
    struct LifeState {
        bool awoken = false;
        bool started = false;
        bool enableNotified = false;  // onEnable ran and onDisable has not
        bool pendingStart = false;
        bool destroying = false;
        int updateSlot = -1, lateSlot = -1, fixedSlot = -1;
        bool hasUpdate = true, hasLateUpdate = true, hasFixedUpdate = true;
    };
    LifeState& life() { return life_; }
    void attach(GameObject* owner) { owner_ = owner; }
    void kill() { markDead(); }

private:
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    LifeState life_;
};

// Declares the type name of a component class; put it first in the class body.
#define GR_COMPONENT(Type)                                          \
public:                                                             \
    static constexpr const char* staticTypeName() { return #Type; } \
    const char* typeName() const override { return #Type; }         \
                                                                    \
private:

// Registers a concrete component type for scene data; put it in the .cpp file.
#define GR_REGISTER_COMPONENT(Type) \
    [[maybe_unused]] static const bool gr_registered_##Type = ::gr::ComponentRegistry::add<Type>()

}  // namespace gr
