#pragma once
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Surface;

namespace gr {

using SurfacePtr = std::shared_ptr<SDL_Surface>;

// Least-recently-used cache of rendered text blocks, bounded by entries and bytes.
// A surface handed out stays valid after eviction: the cache only drops its share.
class SurfaceCache {
public:
    SurfacePtr find(const std::string& key);
    void put(const std::string& key, SurfacePtr surface);
    void setLimits(std::size_t maxEntries, std::size_t maxBytes);
    void clear();
    std::size_t size() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }

private:
    struct Entry {
        std::string key;
        SurfacePtr surface;
        std::size_t bytes;
    };
    void trim();

    std::list<Entry> entries_;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::size_t bytes_ = 0;
    std::size_t maxEntries_ = 256;
    std::size_t maxBytes_ = 32u << 20;
};

}  // namespace gr
