/*
 * Keeps surfaces in a list ordered by last use, with a map from key to list node. The list, the
 * map and the byte total must change together, and trim drops entries from the back until both
 * limits hold.
 */
#include "platform/text/SurfaceCache.hpp"

#include <SDL_surface.h>

namespace gr {

SurfacePtr SurfaceCache::find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    // splice relinks the node without copying it, so the iterator in the map stays valid.
    entries_.splice(entries_.begin(), entries_, it->second);
    return it->second->surface;
}

void SurfaceCache::put(const std::string& key, SurfacePtr surface) {
    if (!surface || maxEntries_ == 0) return;
    if (auto it = index_.find(key); it != index_.end()) {
        bytes_ -= it->second->bytes;
        entries_.erase(it->second);
        index_.erase(it);
    }
    const std::size_t size = static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h);
    // Storing a surface bigger than the whole budget would evict everything else first.
    if (size > maxBytes_) return;
    entries_.push_front({key, std::move(surface), size});
    index_.emplace(key, entries_.begin());
    bytes_ += size;
    trim();
}

void SurfaceCache::setLimits(std::size_t maxEntries, std::size_t maxBytes) {
    maxEntries_ = maxEntries;
    maxBytes_ = maxBytes;
    trim();
}

void SurfaceCache::clear() {
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

void SurfaceCache::trim() {
    while (!entries_.empty() && (entries_.size() > maxEntries_ || bytes_ > maxBytes_)) {
        bytes_ -= entries_.back().bytes;
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
}

}  // namespace gr
