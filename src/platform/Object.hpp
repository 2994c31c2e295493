#pragma once
// Everything the game can point at (scene objects, components) is an Object.
// Game code keeps Ref<T> handles, never raw pointers across frames: a Ref reads
// as empty the moment its object is destroyed, so nothing can dangle.
#include <memory>
#include <stdexcept>
#include <string>

namespace gr {

class Object {
public:
    Object() : life_(std::make_shared<Object*>(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *life_ = nullptr; }

    bool alive() const { return *life_ != nullptr; }
    const std::shared_ptr<Object*>& lifeToken() const { return life_; }

protected:
    // Called by the engine when the object is destroyed; handles read empty from now on.
    void markDead() { *life_ = nullptr; }

private:
    std::shared_ptr<Object*> life_;
};

// Thrown when game code uses an empty handle; the engine catches it around every
// callback, logs it and carries on, so one faulty component cannot stop the game.
class NullReference : public std::runtime_error {
public:
    explicit NullReference(const std::string& what) : std::runtime_error(what) {}
};

// Type-erased part of a handle (used by the field visitor and the cloner).
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* o) : life_(o ? o->lifeToken() : nullptr) {}
    Object* object() const { return life_ ? *life_ : nullptr; }
    void reset(const Object* o = nullptr) { life_ = o ? o->lifeToken() : nullptr; }
    bool isSet() const { return life_ != nullptr; }  // was ever pointed at something

protected:
    std::shared_ptr<Object*> life_;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* p) : RefBase(p) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& o) : RefBase(o.get()) {}

    T* get() const {
        Object* o = object();
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const {
        T* p = get();
        if (!p) throw NullReference("empty reference used");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    Ref& operator=(const T* p) {
        reset(p);
        return *this;
    }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
};

}  // namespace gr
