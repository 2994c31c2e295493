#pragma once
// Publish/subscribe by an integer event id (the game keeps its ids in an enum). Posting calls every listener at once, in the
// order they registered; a listener whose owner is gone is dropped, never called.
#include <any>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/Log.hpp"
#include "platform/Object.hpp"

namespace gr {

class EventBus {
public:
    using Callback = std::function<void(const std::any& payload)>;

    // Any enum of the game's ids, or a plain int.
    template <class Id>
        requires std::is_enum_v<Id>
    void registerListener(Id id, const Object* owner, Callback cb) { registerListener(int(id), owner, std::move(cb)); }
    template <class Id>
        requires std::is_enum_v<Id>
    void removeListener(Id id, const Object* owner) { removeListener(int(id), owner); }
    template <class Id>
        requires std::is_enum_v<Id>
    void post(Id id, const std::any& payload = {}) { post(int(id), payload); }
    template <class Id>
        requires std::is_enum_v<Id>
    std::size_t listenerCount(Id id) const { return listenerCount(int(id)); }

    void registerListener(int id, const Object* owner, Callback cb) {
        listeners_[id].push_back({RefBase(owner), std::move(cb)});
    }
    void removeListener(int id, const Object* owner) {
        auto it = listeners_.find(id);
        if (it == listeners_.end()) return;
        for (auto& l : it->second)
            if (l.owner.object() == owner) l.removed = true;
    }
    void post(int id, const std::any& payload = {}) {
        auto it = listeners_.find(id);
        if (it == listeners_.end()) return;
        // Listeners added during the post are not called for it; the list may grow meanwhile.
        std::size_t n = it->second.size();
        ++depth_;
        for (std::size_t i = 0; i < n; ++i) {
            auto& list = listeners_[id];
            if (list[i].removed || !list[i].owner.object()) {
                list[i].removed = true;
                continue;
            }
            Callback cb = list[i].cb;  // the callback may register more listeners
            try {
                cb(payload);
            } catch (const std::exception& e) {
                Log::error(std::string("event listener failed: ") + e.what());
            }
        }
        if (--depth_ > 0) return;  // a nested post: the outer one still walks the lists
        auto& list = listeners_[id];
        std::erase_if(list, [](const Listener& l) { return l.removed || !l.owner.object(); });
    }
    std::size_t listenerCount(int id) const {
        auto it = listeners_.find(id);
        if (it == listeners_.end()) return 0;
        std::size_t n = 0;
        for (auto& l : it->second) n += (!l.removed && l.owner.object()) ? 1 : 0;
        return n;
    }
    void clear() { listeners_.clear(); }

private:
    struct Listener {
        RefBase owner;
        Callback cb;
        bool removed = false;
    };
    std::unordered_map<int, std::vector<Listener>> listeners_;
    int depth_ = 0;
};

}  // namespace gr
