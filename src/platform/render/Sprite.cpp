/*
 * Loads sprites by name, rasterises or decodes them at a requested pixel size, and caches the
 * results for the software rasteriser and for SDL textures. get() finds and reads a file once;
 * image() and texture() round the request to a bucket, look up a cache entry and, if it is empty,
 * have it filled from the disk cache or the source data. While gathering is on they only note the
 * request, and worker threads make the pixels until rasteriseGathered() installs them. Cache
 * entries, counters and SDL textures belong to the library's calling thread; workers touch only
 * the job queue, under its lock, and data that stays unchanged. endFrame() must run once per
 * frame, because eviction goes by frame number.
 */
#include "platform/render/Sprite.hpp"

#include <SDL_image.h>
#include <SDL_thread.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/AssetPath.hpp"
#include "platform/Log.hpp"
#include "platform/StartupTiming.hpp"

namespace gr {
namespace fs = std::filesystem;

namespace {

constexpr int kBucketsPerOctave = 24;  // about 3% apart
// Upper bound for either side of a rasterised SVG; a picture at the limit on both sides takes 4096
// * 4096 * 4 bytes, 64 MiB.
constexpr int kMaxSide = 4096;

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    // Reaching the end is success, so an empty file reads as an empty string and is turned down
    // later by the size parsers.
    return bool(in) || in.eof();
}

// A PNG's size from its IHDR chunk, without decoding it.
bool pngSize(const std::string& data, Vec2& out) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // 24 bytes are the signature (8), the chunk length (4), its type at offset 12 (4), then width
    // at 16 and height at 20, which are the last bytes read here.
    if (data.size() < 24 || std::memcmp(data.data(), sig, 8) != 0 || data.compare(12, 4, "IHDR") != 0) return false;
    // PNG stores integers with the high byte first, so they are put together by hand whatever the
    // machine's byte order: 00 00 01 2C gives 300.
    auto be32 = [&](std::size_t o) {
        auto b = reinterpret_cast<const unsigned char*>(data.data()) + o;
        return (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) | b[3];
    };
    out = {float(be32(16)), float(be32(20))};
    return out.x > 0 && out.y > 0;
}

// One attribute of the root <svg ...> tag, or empty.
std::string svgAttribute(const std::string& tag, const char* name) {
    std::size_t pos = 0;
    std::string key = name;
    while ((pos = tag.find(key, pos)) != std::string::npos) {
        // White space must come before the name, or a search for "width" would accept the end of
        // "stroke-width". A refused hit only moves the search on, so a real width later in the tag
        // is still found.
        bool startOk = pos > 0 && (std::isspace((unsigned char)tag[pos - 1]));
        std::size_t p = pos + key.size();
        while (p < tag.size() && std::isspace((unsigned char)tag[p])) ++p;
        if (startOk && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && std::isspace((unsigned char)tag[p])) ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                // The value ends at the same kind of quote that opened it, so the other kind may
                // appear inside.
                char q = tag[p];
                std::size_t e = tag.find(q, p + 1);
                if (e != std::string::npos) return tag.substr(p + 1, e - p - 1);
            }
        }
        pos += key.size();
    }
    return {};
}

// "160", "160px", "160.5" -> 160.5; percentages and other units are refused.
bool svgLength(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    std::string rest = end ? std::string(end) : std::string();
    while (!rest.empty() && std::isspace((unsigned char)rest.back())) rest.pop_back();
    // At least one character must have been parsed and nothing but "px" may follow. Zero and
    // negative lengths fail too, which lets later code divide by the native size.
    return end != s.c_str() && (rest.empty() || rest == "px") && out > 0;
}

// Resamples straight-alpha ARGB pixels to w x h (linear in each axis).
void resample(const std::uint32_t* src, int sw, int sh, int spitch, std::vector<std::uint32_t>& dst, int w, int h) {
    dst.assign(std::size_t(w) * h, 0);
    // Coordinates outside the source are clamped to its border, so the four samples below may
    // reach one texel past any edge. spitch is in bytes, hence the step through a byte pointer.
    auto px = [&](int x, int y) {
        return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const unsigned char*>(src) +
                                                      std::size_t(std::clamp(y, 0, sh - 1)) * spitch)[std::clamp(x, 0, sw - 1)];
    };
    for (int y = 0; y < h; ++y) {
        // Maps pixel centres to pixel centres. Shrinking 4 rows to 2, row 0 gives 0.5 * 4 / 2 -
        // 0.5 = 0.5, halfway between source rows 0 and 1. Enlarging can give a value below 0,
        // which is why floor is used and not a plain cast.
        float fy = (float(y) + 0.5f) * float(sh) / float(h) - 0.5f;
        int y0 = int(std::floor(fy));
        float ty = fy - float(y0);
        for (int x = 0; x < w; ++x) {
            float fx = (float(x) + 0.5f) * float(sw) / float(w) - 0.5f;
            int x0 = int(std::floor(fx));
            float tx = fx - float(x0);
            // Weighted in premultiplied space so transparent texels do not darken edges.
            float acc[4] = {0, 0, 0, 0};
            const std::uint32_t q[4] = {px(x0, y0), px(x0 + 1, y0), px(x0, y0 + 1), px(x0 + 1, y0 + 1)};
            const float wt[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
            for (int k = 0; k < 4; ++k) {
                float a = float(q[k] >> 24) / 255.0f;
                acc[0] += wt[k] * a;
                acc[1] += wt[k] * a * float((q[k] >> 16) & 255);
                acc[2] += wt[k] * a * float((q[k] >> 8) & 255);
                acc[3] += wt[k] * a * float(q[k] & 255);
            }
            std::uint32_t a = std::uint32_t(std::lround(acc[0] * 255.0f));
            std::uint32_t r = 0, g = 0, b = 0;
            // Dividing by the summed alpha returns to straight alpha. Opaque red mixed half and
            // half with a clear texel gives alpha 128 and red still 255. With next to no alpha
            // there is no colour to recover, so the pixel stays clear black and nothing is divided
            // by zero.
            if (acc[0] > 1e-6f) {
                r = std::uint32_t(std::clamp(std::lround(acc[1] / acc[0]), 0L, 255L));
                g = std::uint32_t(std::clamp(std::lround(acc[2] / acc[0]), 0L, 255L));
                b = std::uint32_t(std::clamp(std::lround(acc[3] / acc[0]), 0L, 255L));
            }
            dst[std::size_t(y) * w + x] = (std::min(a, 255u) << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

// 64-bit hash of bytes, eight at a time (a cache key and a check, not a defence).
std::uint64_t hashBytes(const void* data, std::size_t n, std::uint64_t h = 0x9E3779B97F4A7C15ull) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    auto mix = [&](std::uint64_t v) {
        h ^= v;
        h *= 0x100000001B3ull;
        h ^= h >> 29;
    };
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t v;
        std::memcpy(&v, p + i, 8);
        mix(v);
    }
    // The last 0 to 7 bytes are padded with zeros. Mixing in the length keeps "a" apart from "a"
    // followed by a zero byte, which would otherwise give the same tail.
    std::uint64_t tail = 0;
    std::memcpy(&tail, p + i, n - i);
    mix(tail ^ (std::uint64_t(n) << 56));
    return h;
}

// A cached picture: a header, then w * h straight-alpha ARGB pixels.
struct CacheHeader {
    char magic[8];
    std::uint64_t source;  // hash of the SVG text
    std::uint32_t w, h;
    std::uint64_t pixels;  // hash of the pixels that follow
};
// Exactly eight characters without a closing zero: compare and copy it with a length, not as a C
// string.
constexpr char kCacheMagic[8] = {'G', 'R', 'S', 'P', 'R', 'I', 'T', '1'};

std::string cacheFile(const std::string& folder, std::uint64_t source, int w, int h) {
    // The longest name is 16 hex digits, two ints and the punctuation, well within 64 characters.
    // The size is part of the name, so each bucket of one SVG has its own file.
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.px", (unsigned long long)source, w, h);
    return (fs::path(folder) / name).string();
}

// The cached pixels of (source, w, h), or null when absent, short, or not matching.
SDL_Surface* readCached(const std::string& folder, std::uint64_t source, int w, int h) {
    std::ifstream in(cacheFile(folder, source, w, h), std::ios::binary);
    if (!in) return nullptr;
    CacheHeader hd{};
    if (!in.read(reinterpret_cast<char*>(&hd), sizeof hd) || std::memcmp(hd.magic, kCacheMagic, 8) != 0 ||
        hd.source != source || hd.w != std::uint32_t(w) || hd.h != std::uint32_t(h))
        return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // Only the pixels of a row are stored, without the padding a surface may have, so rows are
    // read one at a time and placed by the pitch.
    std::size_t row = std::size_t(w) * 4;
    // Must equal the start value in writeCached(), or no entry would ever match.
    std::uint64_t check = 0x9E3779B97F4A7C15ull;
    bool ok = true;
    for (int y = 0; y < h && ok; ++y) {
        char* dst = static_cast<char*>(s->pixels) + std::size_t(y) * s->pitch;
        ok = bool(in.read(dst, std::streamsize(row)));
        if (ok) check = hashBytes(dst, row, check);
    }
    if (ok) ok = in.peek() == std::char_traits<char>::eof();  // nothing after the pixels
    // The check can only be made once the pixels are in the surface, so a mismatch has to free it.
    // The null result makes the caller rasterise again and overwrite the entry.
    if (!ok || check != hd.pixels) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

// Best effort: a cache that cannot be written only means rasterising next time.
void writeCached(const std::string& folder, std::uint64_t source, SDL_Surface* s) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return;
    CacheHeader hd{};
    std::memcpy(hd.magic, kCacheMagic, 8);
    hd.source = source;
    hd.w = std::uint32_t(s->w);
    hd.h = std::uint32_t(s->h);
    std::size_t row = std::size_t(s->w) * 4;
    hd.pixels = 0x9E3779B97F4A7C15ull;
    for (int y = 0; y < s->h; ++y)
        hd.pixels = hashBytes(static_cast<const char*>(s->pixels) + std::size_t(y) * s->pitch, row, hd.pixels);
    std::string file = cacheFile(folder, source, s->w, s->h);
    // A name of its own: another copy of the game may be writing the same entry.
    std::string tmp = file + ".tmp" + std::to_string(std::random_device{}());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&hd), sizeof hd);
        for (int y = 0; y < s->h && out; ++y)
            out.write(static_cast<const char*>(s->pixels) + std::size_t(y) * s->pitch, std::streamsize(row));
        // Closed before the test because buffered data may fail to reach the disk only at this
        // point.
        out.close();
        if (!out) {
            fs::remove(tmp, ec);
            return;
        }
    }
    // Readers look only for the final name, so they never see a half-written file.
    fs::rename(tmp, file, ec);  // whole or not at all
    if (ec) fs::remove(tmp, ec);
}

// Rounds a side to the nearest step of 2^(1/24) relative to the native size. For a native 160, a
// request of 100 gives log2(0.625) * 24 = -16.3, step -16, side 101; 102 also lands on 101, while
// 103 moves on to 104. Steps count from the native size, so asking for exactly that returns it
// unchanged, up to kMaxSide.
int bucketSide(float native, int requested) {
    if (native <= 0) return std::clamp(requested, 1, kMaxSide);
    float scale = float(std::max(requested, 1)) / native;
    float b = std::round(std::log2(scale) * kBucketsPerOctave);
    int side = int(std::lround(native * std::exp2(b / kBucketsPerOctave)));
    return std::clamp(side, 1, kMaxSide);
}

}  // namespace

std::string Sprite::stem() const {
    std::size_t slash = name_.rfind('/');
    return slash == std::string::npos ? name_ : name_.substr(slash + 1);
}

SDL_Point Sprite::bucketSize(int pxW, int pxH) const {
    // A PNG has one size whatever was asked, so all requests for it share one cache entry.
    if (!svg_) return {int(native_.x), int(native_.y)};
    float sx = float(std::max(pxW, 1)) / native_.x, sy = float(std::max(pxH, 1)) / native_.y;
    // Rounding the caller's sizes to whole pixels bends the proportions slightly, so up to 3%
    // still counts as unstretched. A native 160x120 asked for at 100x75 buckets the width to 101
    // and derives the height from it, 120 * 101 / 160 = 76.
    if (std::fabs(sx / sy - 1.0f) < 0.03f) {
        // Drawn in its own proportions: one bucket for both sides, so they change together.
        float s = std::sqrt(sx * sy);
        int w = bucketSide(native_.x, int(std::lround(native_.x * s)));
        float k = float(w) / native_.x;
        return {w, std::clamp(int(std::lround(native_.y * k)), 1, kMaxSide)};
    }
    // Stretched on purpose: each side gets its own bucket, and make() fits the picture to that
    // shape.
    return {bucketSide(native_.x, pxW), bucketSide(native_.y, pxH)};
}

// A PNG's image belongs to the sprite and lives as long as it does; an SVG's belongs to a cache
// entry and can be evicted. Null means broken, or only noted while gathering, so callers must cope
// with it at any time.
const SoftImage* Sprite::image(int pxW, int pxH) {
    if (broken_ || !lib_) return nullptr;
    if (!svg_) return pngImage_.get();
    SDL_Point b = bucketSize(pxW, pxH);
    auto& e = lib_->entry(*this, b.x, b.y);
    if (!e.image) {
        if (lib_->gathering_) {
            lib_->note(e, true, false);
            return nullptr;
        }
        auto img = std::make_unique<SoftImage>();
        if (!lib_->rasterise(*this, b.x, b.y, img.get(), nullptr)) return nullptr;
        // Each addition goes to the entry and to the library's total alike; trim() later takes
        // e.bytes off the total in one go.
        e.bytes += img->bytes();
        lib_->bytes_ += img->bytes();
        e.image = std::move(img);
    }
    return e.image.get();
}

// Unlike image(), this uses a cache entry for PNGs as well, since the texture has to be made and
// destroyed with the renderer. The image and the texture of one size share an entry and are filled
// independently.
SDL_Texture* Sprite::texture(int pxW, int pxH) {
    if (broken_ || !lib_ || !lib_->sdl_) return nullptr;
    SDL_Point b = bucketSize(pxW, pxH);
    auto& e = lib_->entry(*this, b.x, b.y);
    if (!e.texture) {
        if (lib_->gathering_) {
            lib_->note(e, false, true);
            return nullptr;
        }
        SDL_Texture* t = nullptr;
        if (!lib_->rasterise(*this, b.x, b.y, nullptr, &t)) return nullptr;
        e.texture = t;
        e.bytes += std::size_t(b.x) * b.y * 4;
        lib_->bytes_ += std::size_t(b.x) * b.y * 4;
    }
    return e.texture;
}

SpriteLibrary::SpriteLibrary(std::vector<std::string> assetRoots) : roots_(std::move(assetRoots)) {}

SpriteLibrary::~SpriteLibrary() {
    // Must come first: the workers read the sprites and the library itself, and clearCache() must
    // also free the textures this call installs.
    rasteriseGathered();  // no worker outlives the library
    clearCache();
}

// Images stay, as they need no renderer, and texture() makes the dropped ones again on demand. SDL
// destroys a renderer's textures along with it, so call this while the old renderer still exists.
void SpriteLibrary::setRenderer(SDL_Renderer* r) {
    if (r == sdl_) return;
    // Textures belong to the old renderer: drop them all.
    for (auto& e : entries_)
        if (e.texture) {
            SDL_DestroyTexture(e.texture);
            e.texture = nullptr;
        }
    sdl_ = r;
}

std::string SpriteLibrary::fileFor(const std::string& name) const {
    // The root order outranks the extension: a PNG in an earlier root wins over an SVG in a later
    // one, and within one root the SVG wins.
    for (const std::string& root : roots_)
        for (const char* ext : {".svg", ".png"})
            if (std::string f = assetFileIn(root, "sprites", name + ext); !f.empty()) return f;
    return {};
}

bool SpriteLibrary::exists(const std::string& name) {
    if (sprites_.count(name)) return true;
    return !fileFor(name).empty();
}

bool SpriteLibrary::svgNativeSize(const std::string& text, Vec2& out) {
    std::size_t p = text.find("<svg");
    if (p == std::string::npos) return false;
    std::size_t e = text.find('>', p);
    if (e == std::string::npos) return false;
    // The leading space gives svgAttribute() the white space it wants before a name, even for the
    // first attribute.
    std::string tag = " ";
    tag.append(text, p + 4, e - p - 4);
    float w = 0, h = 0;
    if (svgLength(svgAttribute(tag, "width"), w) && svgLength(svgAttribute(tag, "height"), h)) {
        out = {w, h};
        return true;
    }
    // Used unless both width and height are plain lengths: with width="100%" and viewBox "0 0 200
    // 100" the native size is 200x100. The first two numbers are read only to get past them.
    std::istringstream vb(svgAttribute(tag, "viewBox"));
    float x, y;
    if (vb >> x >> y >> w >> h && w > 0 && h > 0) {
        out = {w, h};
        return true;
    }
    return false;
}

void SpriteLibrary::loadPivots(const std::string& file, std::map<std::string, Vec2>& out) {
    std::ifstream in(file);
    if (!in) return;
    try {
        // The last two arguments make the parser throw on bad input, caught below, and accept
        // comments in the file. One malformed pivot is logged and skipped while the others are
        // kept.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, true, true);
        for (auto& [stem, v] : j.items()) {
            if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
                out[stem] = {v[0].get<float>(), v[1].get<float>()};
            else
                Log::error(file + ": pivot of \"" + stem + "\" is not [x, y]");
        }
    } catch (const std::exception& e) {
        Log::error(file + ": unreadable pivots: " + e.what());
    }
}

// The returned pointer stays valid until the library is destroyed: sprites are held by unique_ptr
// and never removed, so the map may grow without moving them. Cache keys and gathered jobs rely on
// that address too.
Sprite* SpriteLibrary::get(const std::string& name, const std::string& askedBy) {
    if (name.empty()) return nullptr;
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.get();
    // A failure is remembered for the library's lifetime, so a name asked for every frame costs
    // one file search and one log line.
    if (missing_.count(name)) return nullptr;
    auto fail = [&](const std::string& file, const std::string& why) -> Sprite* {
        missing_.insert(name);
        Log::error("sprite \"" + name + "\"" + (file.empty() ? "" : " (" + file + ")") + " " + why +
                   (askedBy.empty() ? "" : ", asked for by " + askedBy));
        return nullptr;
    };
    std::string file = fileFor(name);
    if (file.empty()) return fail("sprites/" + name + ".svg", "not found");
    auto s = std::make_unique<Sprite>();
    s->lib_ = this;
    s->name_ = name;
    s->file_ = file;
    s->svg_ = fs::path(file).extension() == ".svg";
    std::string data;
    if (!readFile(file, data)) return fail(file, "is unreadable");
    if (s->svg_) {
        if (!svgNativeSize(data, s->native_)) return fail(file, "has no width/height or viewBox");
        s->data_ = std::move(data);
        s->dataHash_ = hashBytes(s->data_.data(), s->data_.size());
    } else {
        if (!pngSize(data, s->native_)) return fail(file, "is not a PNG");
        // The stream reads straight from data without copying it, so data may be moved into the
        // sprite only after decoding. The final 1 makes SDL_image close the stream.
        SDL_Surface* raw = IMG_Load_RW(SDL_RWFromConstMem(data.data(), int(data.size())), 1);
        SDL_Surface* argb = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (raw) SDL_FreeSurface(raw);
        if (!argb) return fail(file, std::string("cannot be decoded: ") + SDL_GetError());
        s->pngImage_ = std::make_shared<SoftImage>();
        SDL_LockSurface(argb);
        premultiplyInto(*s->pngImage_, static_cast<std::uint32_t*>(argb->pixels), argb->w, argb->h, argb->pitch);
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
        s->data_ = std::move(data);
    }
    std::string folder = fs::path(file).parent_path().string();
    std::string pivFile = folder + "/pivots.json";
    auto pit = pivots_.find(pivFile);
    if (pit == pivots_.end()) {
        // The empty map is stored before loading, so a folder without pivots.json, or with a
        // broken one, is not read again for its next sprite.
        pit = pivots_.emplace(pivFile, std::map<std::string, Vec2>{}).first;
        loadPivots(pivFile, pit->second);
    }
    if (auto p = pit->second.find(s->stem()); p != pit->second.end()) s->pivot_ = p->second;
    Sprite* raw = s.get();
    sprites_[name] = std::move(s);
    return raw;
}

// Finds or creates the entry and marks it used in this frame. The reference stays good until the
// entry is evicted or the cache cleared, since list nodes do not move.
SpriteLibrary::Entry& SpriteLibrary::entry(Sprite& s, int w, int h) {
    Key k{&s, w, h};
    auto it = index_.find(k);
    if (it != index_.end()) {
        // splice relinks the node without copying it, so the iterator held in index_ remains
        // valid. Moving each used entry to the front keeps the list sorted by lastUsed, which
        // trim() depends on.
        entries_.splice(entries_.begin(), entries_, it->second);
    } else {
        Entry e;
        e.key = k;
        entries_.push_front(std::move(e));
        index_[k] = entries_.begin();
    }
    entries_.front().lastUsed = frame_;
    return entries_.front();
}

// Runs on several threads at once, so it may only read the sprite and the library: no logging, no
// counters, no renderer. For the same reason diskCache_ must not change while gathering. The
// caller owns the returned surface and must free it.
SpriteLibrary::Made SpriteLibrary::make(const Sprite& s, int w, int h, bool wantImage) const {
    Made m;
    SDL_Surface*& argb = m.argb;
    if (s.svg_ && !diskCache_.empty()) {
        argb = readCached(diskCache_, s.dataHash_, w, h);
        m.fromDisk = argb != nullptr;
    }
    if (!argb && s.svg_) {
        // SDL_image keeps the aspect ratio: rasterise at the larger scale, then fit.
        float sx = float(w) / s.native_.x, sy = float(h) / s.native_.y, sc = std::max(sx, sy);
        int rw = std::clamp(int(std::lround(s.native_.x * sc)), 1, kMaxSide);
        int rh = std::clamp(int(std::lround(s.native_.y * sc)), 1, kMaxSide);
        SDL_RWops* rwops = SDL_RWFromConstMem(s.data_.data(), int(s.data_.size()));
        SDL_Surface* raw = rwops ? IMG_LoadSizedSVG_RW(rwops, rw, rh) : nullptr;  // does not close its source
        if (rwops) SDL_RWclose(rwops);
        if (raw) {
            argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        }
        if (argb && (argb->w != w || argb->h != h)) {
            // Holds the fitted pixels while the old surface is freed and one of the right size is
            // created. Should that creation fail, argb is null and the error path below takes
            // over.
            std::vector<std::uint32_t> fitted;
            SDL_LockSurface(argb);
            resample(static_cast<std::uint32_t*>(argb->pixels), argb->w, argb->h, argb->pitch, fitted, w, h);
            SDL_UnlockSurface(argb);
            SDL_FreeSurface(argb);
            argb = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (argb)
                for (int y = 0; y < h; ++y)
                    std::memcpy(static_cast<unsigned char*>(argb->pixels) + std::size_t(y) * argb->pitch,
                                fitted.data() + std::size_t(y) * w, std::size_t(w) * 4);
        }
    } else if (!argb) {
        // Reached by PNGs only, for a texture; w and h are not applied, as bucketSize() already
        // gave the native size.
        SDL_Surface* raw = IMG_Load_RW(SDL_RWFromConstMem(s.data_.data(), int(s.data_.size())), 1);
        if (raw) {
            argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(raw);
        }
    }
    if (!argb) {
        // SDL keeps its error text per thread, so it is copied here, where the failure happened,
        // and logged later by count() on the calling thread.
        m.error = SDL_GetError();  // this thread's own
        return m;
    }
    if (!m.fromDisk && s.svg_ && !diskCache_.empty()) writeCached(diskCache_, s.dataHash_, argb);
    if (wantImage) {
        m.image = std::make_unique<SoftImage>();
        SDL_LockSurface(argb);
        premultiplyInto(*m.image, static_cast<std::uint32_t*>(argb->pixels), argb->w, argb->h, argb->pitch);
        SDL_UnlockSurface(argb);
    }
    return m;
}

// After a failure broken_ makes image() and texture() return null at once for every size of this
// sprite, so the error is logged once and not each frame.
bool SpriteLibrary::count(Sprite& s, const Made& m) {
    if (!m.argb) {
        s.broken_ = true;
        Log::error("sprite \"" + s.name_ + "\" (" + s.file_ + ") cannot be rasterised: " + m.error);
        return false;
    }
    if (m.fromDisk) ++diskHits_;
    else ++rasterised_;
    return true;
}

// Takes over m's pixels and frees the surface. A false result after count() succeeded means only
// the texture could not be made; the sprite is not marked broken, so a later texture() call tries
// again.
bool SpriteLibrary::install(Sprite& s, Entry& e, Made& m, bool wantImage, bool wantTexture) {
    if (!count(s, m)) return false;
    bool ok = true;
    // The image may have been asked for after a worker had taken the job for its texture alone;
    // the surface is still here, so it is premultiplied now.
    if (wantImage && !m.image && !e.image) {
        m.image = std::make_unique<SoftImage>();
        SDL_LockSurface(m.argb);
        premultiplyInto(*m.image, static_cast<std::uint32_t*>(m.argb->pixels), m.argb->w, m.argb->h, m.argb->pitch);
        SDL_UnlockSurface(m.argb);
    }
    if (wantImage && m.image && !e.image) {
        e.bytes += m.image->bytes();
        bytes_ += m.image->bytes();
        e.image = std::move(m.image);
    }
    if (wantTexture && sdl_ && !e.texture) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(sdl_, m.argb);
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            e.texture = t;
            std::size_t b = std::size_t(m.argb->w) * m.argb->h * 4;
            e.bytes += b;
            bytes_ += b;
        } else {
            ok = false;
        }
    }
    SDL_FreeSurface(m.argb);
    m.argb = nullptr;
    return ok;
}

// The immediate path, used outside gathering. *texture must be null on entry: without a renderer
// it is left as it was, and the return value tests it.
bool SpriteLibrary::rasterise(Sprite& s, int w, int h, SoftImage* image, SDL_Texture** texture) {
    Made m = make(s, w, h, image != nullptr);
    if (!count(s, m)) return false;
    if (image && m.image) *image = std::move(*m.image);
    if (texture && sdl_) {
        *texture = SDL_CreateTextureFromSurface(sdl_, m.argb);
        if (*texture) SDL_SetTextureBlendMode(*texture, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(m.argb);
    return !texture || *texture;
}

struct SpriteLibrary::Gathering {
    struct Job {
        Sprite* sprite;
        int w, h;
        bool image, texture;
        Made made;
    };
    // Guards jobs, next and closed, and the fields of the jobs in the queue, until the workers
    // have been joined.
    std::mutex lock;
    std::condition_variable wake;
    std::deque<Job> jobs;  // a deque: a job's place stays put while more are noted
    std::size_t next = 0;  // the first job nobody took yet
    bool closed = false;
    const SpriteLibrary* owner = nullptr;
    std::vector<SDL_Thread*> workers;

    // Takes and makes jobs until none is left; waits for more unless `untilEmpty`.
    void work(const SpriteLibrary& lib, bool untilEmpty) {
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            if (next < jobs.size()) {
                Job& j = jobs[next++];
                // The request is copied while the lock is held because note() may still change the
                // job's flags. The slow work then runs unlocked, so other workers can take jobs
                // and the drawing thread can go on noting.
                const Sprite* sprite = j.sprite;
                int w = j.w, h = j.h;
                bool image = j.image;  // asked for later: premultiplied when installed
                hold.unlock();
                Made m;
                try {
                    m = lib.make(*sprite, w, h, image);
                } catch (const std::exception& e) {  // out of memory: nothing may escape a worker
                    m.error = e.what();
                }
                hold.lock();
                j.made = std::move(m);
                continue;
            }
            // Tested only when no job is waiting, so closing lets the workers drain the queue
            // first. With untilEmpty the function may return while others are still busy with
            // their last job.
            if (closed || untilEmpty) return;
            wake.wait(hold);
        }
    }
};

void SpriteLibrary::beginGathering(unsigned threads) {
    if (gathering_) return;
    gathering_ = true;
    gather_ = std::make_unique<Gathering>();
    // hardware_concurrency() may report 0, which the clamp raises to 1. Eight cores give 4
    // threads: three workers and the calling thread. With 1 no worker starts, and everything is
    // made in rasteriseGathered().
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxGatherThreads);
    // This thread draws on meanwhile, and joins in at the end.
    Gathering* g = gather_.get();
    // SDL's own threads: SDL keeps per-thread state (its error text) that only they free.
    g->owner = this;
    for (unsigned t = 1; t < threads; ++t) {
        SDL_Thread* th = SDL_CreateThread(
            [](void* p) {
                auto* gg = static_cast<Gathering*>(p);
                gg->work(*gg->owner, false);
                return 0;
            },
            "sprites", g);
        if (th) g->workers.push_back(th);  // without it, fewer hands: this thread makes the rest
    }
}

void SpriteLibrary::note(Entry& e, bool image, bool texture) {
    Gathering& g = *gather_;
    std::lock_guard<std::mutex> hold(g.lock);
    // A picture drawn many times in a frame is noted again each time; merging the flags into the
    // first job means it is made once, for both uses if need be.
    for (std::size_t i = 0; i < g.jobs.size(); ++i) {
        Gathering::Job& j = g.jobs[i];
        if (j.sprite != e.key.sprite || j.w != e.key.w || j.h != e.key.h) continue;
        j.image |= image;
        j.texture |= texture;
        return;
    }
    g.jobs.push_back({const_cast<Sprite*>(e.key.sprite), e.key.w, e.key.h, image, texture, {}});
    g.wake.notify_one();
}

std::size_t SpriteLibrary::rasteriseGathered() {
    if (!gathering_) return 0;
    // Cleared first, so from here on image() and texture() make pictures directly again.
    gathering_ = false;
    std::unique_ptr<Gathering> g = std::move(gather_);
    g->work(*this, true);
    {
        // closed is set under the lock so that a worker cannot test it, miss the change, and then
        // go to sleep after the wake-up has passed.
        std::lock_guard<std::mutex> hold(g->lock);
        g->closed = true;
    }
    g->wake.notify_all();
    // An empty queue does not mean finished jobs. Once all workers are joined, the jobs can be
    // read without the lock.
    for (SDL_Thread* t : g->workers) SDL_WaitThread(t, nullptr);
    startupStage("frame: sprites made");
    std::size_t done = 0;
    for (Gathering::Job& j : g->jobs) {
        // Looked up again by key, since the entry made when the job was noted may have been
        // evicted or cleared in the meantime.
        Entry& e = entry(*j.sprite, j.w, j.h);
        // One sprite can be noted in several sizes. Once one size fails, the others are dropped
        // and their pixels freed here, as install() will not see them.
        if (j.sprite->broken_) {
            if (j.made.argb) SDL_FreeSurface(j.made.argb);
            continue;
        }
        if (install(*j.sprite, e, j.made, j.image, j.texture)) ++done;
    }
    return done;
}

void SpriteLibrary::trim() {
    // Oldest first; what this frame or the previous one used stays.
    while ((entries_.size() > maxEntries_ || bytes_ > maxBytes_) && !entries_.empty()) {
        Entry& e = entries_.back();
        // In frame 7 this keeps entries last used in 6 or 7. Those further forward are at least as
        // recent, so the search can stop, even if the cache stays above its limits for now.
        if (e.lastUsed >= frame_ - 1) break;
        if (e.texture) SDL_DestroyTexture(e.texture);
        bytes_ -= e.bytes;
        // Goes before pop_back(), which destroys the key that e refers to and would leave index_
        // with a dangling iterator.
        index_.erase(e.key);
        entries_.pop_back();
    }
}

void SpriteLibrary::endFrame() {
    // Trimming comes before the frame number moves on: a picture used in frame 5 survives the
    // trims at the end of 5 and 6 and may go at the end of 7.
    trim();
    ++frame_;
}

void SpriteLibrary::setLimits(std::size_t maxEntries, std::size_t maxBytes) {
    maxEntries_ = maxEntries;
    maxBytes_ = maxBytes;
    trim();
}

// Ignores lastUsed, so SVG images and all textures handed out earlier become invalid at once.
// Sprites and their decoded PNG images stay.
void SpriteLibrary::clearCache() {
    for (auto& e : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

}  // namespace gr
