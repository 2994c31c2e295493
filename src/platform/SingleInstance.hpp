#pragma once
// The one-of-a-kind managers: the first component to wake owns the static handle,
// a later copy (say, from the next scene that carries the same object) steps aside.
#include "platform/Object.hpp"
#include "platform/World.hpp"

namespace gr {

enum class LaterCopy { Destroy, Keep };       // what happens to a copy that wakes second
enum class SceneLoads { Survive, Follow };    // whether the kept one outlives scene loads

// Claims `instance` for `self` when it is empty (or already `self`) and returns true;
// otherwise leaves it with its owner and returns false.
template <class T>
bool keepFirstInstance(Ref<T>& instance, T& self, LaterCopy copy = LaterCopy::Destroy,
                       SceneLoads loads = SceneLoads::Survive) {
    if (instance && instance.get() != &self) {
        if (copy == LaterCopy::Destroy) self.world().destroy(self.gameObject());
        return false;
    }
    instance = &self;
    if (loads == SceneLoads::Survive) self.world().dontDestroyOnLoad(self.gameObject());
    return true;
}

// For onDestroy: empties the handle only if `self` owns it, so a copy going away
// does not orphan the kept one.
template <class T>
void releaseInstance(Ref<T>& instance, const T& self) {
    if (instance.get() == &self) instance = nullptr;
}

}  // namespace gr
