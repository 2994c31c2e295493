#pragma once
// Sprite assets: SVG (rasterised at the pixel size they are drawn at) and PNG
// files under sprites/ of the asset roots.
//
// A sprite's name is its path under sprites/ without the extension
// ("player/clown_swim_1"). Its native size is the root width/height of the SVG
// (or the PNG's pixel size); 100 native pixels are one world unit. The pivot is
// the centre unless the folder's pivots.json says otherwise:
//   { "lightning": [0.5, 1.0] }     stem -> pivot as fractions, x from the left, y from the bottom
//
// Rasterised images are cached per pixel size, in buckets of about 3% so that a
// fish that grows or shrinks smoothly is rasterised again only now and then.
// The cache has an upper bound (entries and bytes); the least recently used
// images go first, never one used in the current frame.
#include <SDL_render.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Math.hpp"
#include "platform/render/SoftRaster.hpp"

namespace gr {

class SpriteLibrary;

class Sprite {
public:
    const std::string& name() const { return name_; }
    // The file stem ("clown_swim_1"); the aquarium keys stored settings by it.
    std::string stem() const;
    const std::string& file() const { return file_; }
    bool isSvg() const { return svg_; }
    Vec2 nativeSize() const { return native_; }             // pixels
    Vec2 worldSize() const { return native_ * 0.01f; }      // world units
    Vec2 pivot() const { return pivot_; }                   // fractions from the bottom left

    // An SDL texture of about this pixel size for the user interface (straight
    // alpha, blend mode BLEND); nullptr without an SDL renderer or when the file
    // cannot be rasterised. Valid until the end of the next rendered frame.
    SDL_Texture* texture(int pxW, int pxH);
    // The image for the world's rasteriser, of about this pixel size.
    const SoftImage* image(int pxW, int pxH);
    // The pixel size texture()/image() would rasterise for a request (bucketed).
    SDL_Point bucketSize(int pxW, int pxH) const;

private:
    friend class SpriteLibrary;
    SpriteLibrary* lib_ = nullptr;
    std::string name_, file_;
    bool svg_ = true;
    Vec2 native_{};
    Vec2 pivot_{0.5f, 0.5f};
    std::string data_;  // the SVG text, kept for rasterising at new sizes
    std::uint64_t dataHash_ = 0;  // of data_: the disk cache's key
    std::shared_ptr<SoftImage> pngImage_;  // a PNG is decoded once
    bool broken_ = false;                  // rasterising failed once: don't retry every frame
};

class SpriteLibrary {
public:
    explicit SpriteLibrary(std::vector<std::string> assetRoots);
    ~SpriteLibrary();

    // The sprite by name, or nullptr. A missing or unreadable file logs one error
    // naming the file and whoever asked (askedBy: an object path).
    Sprite* get(const std::string& name, const std::string& askedBy = {});
    // Whether a sprite of this name exists (no error line).
    bool exists(const std::string& name);
    std::string fileFor(const std::string& name) const;

    void setRenderer(SDL_Renderer* r);  // textures for the user interface come from it
    // A folder where rasterised SVGs are kept between runs, keyed by the file's
    // content and the pixel size; empty (the default): rasterise every run.
    // An entry that does not read back whole and matching is rasterised anew.
    void setDiskCache(const std::string& folder) { diskCache_ = folder; }
    std::uint64_t diskCacheHits() const { return diskHits_; }
    SDL_Renderer* renderer() const { return sdl_; }

    // Called once per rendered frame: images used before the previous frame may go.
    void endFrame();
    void setLimits(std::size_t maxEntries, std::size_t maxBytes);
    std::size_t cachedEntries() const { return entries_.size(); }
    std::size_t cachedBytes() const { return bytes_; }
    std::uint64_t rasterisations() const { return rasterised_; }
    void clearCache();

    // Rasterising ahead, for a frame that needs many new pictures at once (the
    // first one): between beginGathering() and rasteriseGathered(), image() and
    // texture() of a picture not made yet only note it and give nullptr;
    // rasteriseGathered() then makes them all on worker threads (the textures on
    // the calling thread), so that drawing the frame again finds them made.
    // Workers start on each picture as soon as it is noted.
    // threads 0: one per core, at most kMaxGatherThreads.
    void beginGathering(unsigned threads = 0);
    // Waits for the workers (this thread helps) and installs what they made, in
    // the order asked for. Returns how many pictures it made.
    std::size_t rasteriseGathered();
    bool gathering() const { return gathering_; }
    static constexpr unsigned kMaxGatherThreads = 4;

    // Parses the root width/height (or viewBox) of an SVG text; false if absent.
    static bool svgNativeSize(const std::string& svgText, Vec2& out);

private:
    friend class Sprite;
    struct Key {
        const Sprite* sprite;
        int w, h;
        bool operator==(const Key& o) const { return sprite == o.sprite && w == o.w && h == o.h; }
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.sprite) ^ (std::size_t(k.w) * 73856093u) ^ (std::size_t(k.h) * 19349663u);
        }
    };
    struct Entry {
        Key key;
        std::unique_ptr<SoftImage> image;
        SDL_Texture* texture = nullptr;
        long long lastUsed = 0;
        std::size_t bytes = 0;
    };
    // Pixels of one picture, ready to install; made on any thread.
    struct Made {
        SDL_Surface* argb = nullptr;  // straight alpha; null: the file cannot be rasterised
        bool fromDisk = false;
        std::string error;
        std::unique_ptr<SoftImage> image;  // premultiplied, when asked for
    };
    Entry& entry(Sprite& s, int w, int h);
    Made make(const Sprite& s, int w, int h, bool wantImage) const;
    // Counts, logs and fills the entry's image and/or texture from made pixels; frees them.
    // Counts a finished rasterising; a failed one marks the sprite broken and says why.
    bool count(Sprite& s, const Made& m);
    bool install(Sprite& s, Entry& e, Made& m, bool wantImage, bool wantTexture);
    bool rasterise(Sprite& s, int w, int h, SoftImage* image, SDL_Texture** texture);
    void note(Entry& e, bool image, bool texture);
    void trim();
    void loadPivots(const std::string& folderFile, std::map<std::string, Vec2>& out);

    std::vector<std::string> roots_;
    SDL_Renderer* sdl_ = nullptr;
    std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;
    std::set<std::string> missing_;
    std::map<std::string, std::map<std::string, Vec2>> pivots_;  // by pivots.json file
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
    std::size_t bytes_ = 0, maxEntries_ = 4096, maxBytes_ = 256u << 20;
    long long frame_ = 1;
    std::uint64_t rasterised_ = 0;
    std::string diskCache_;
    std::uint64_t diskHits_ = 0;
    bool gathering_ = false;
    struct Gathering;  // the noted pictures and the workers making them
    std::unique_ptr<Gathering> gather_;
};

}  // namespace gr
