/*
 * Draws user interface shapes and pictures through an SDL renderer, or straight into an ARGB frame
 * when a suitable one was given. UiSpriteCache resolves sprite names to files and natural sizes,
 * and keeps decoded pictures as textures or software images in a list ordered by last use.
 * UiPainter maps canvas rectangles, y up, to pixels, y down, asks for a picture of matching pixel
 * size and paints it. Before it writes pixels itself it flushes SDL's queue, so both kinds of
 * drawing land in call order. The clip stack is applied to both outputs.
 */
#include "platform/ui/UiPainter.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/Log.hpp"
#include "platform/World.hpp"

namespace gr {

// ------------------------------------------------------------------ sprite cache

UiSpriteCache::UiSpriteCache(World* world, std::size_t maxTextures) : world_(world), max_(maxTextures) {}

// Textures go with their renderer, which may already be gone when the cache goes.
UiSpriteCache::~UiSpriteCache() { drop(); }

// Destroys the textures, so the renderer that made them must still exist; drop() is for when it
// does not. File paths and native sizes are kept by both.
void UiSpriteCache::clear() {
    for (auto& e : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    drop();
}

// Forgets the entries without touching their textures, which SDL destroys along with their
// renderer.
void UiSpriteCache::drop() {
    entries_.clear();
    index_.clear();
}

// Looks for an SVG first, then a PNG. A miss is remembered as an empty path, so the search and its
// error message happen once per name.
std::string UiSpriteCache::file(const std::string& name) {
    auto it = files_.find(name);
    if (it != files_.end()) return it->second;
    std::string path;
    if (world_) {
        path = world_->findAsset("sprites/" + name + ".svg");
        if (path.empty()) path = world_->findAsset("sprites/" + name + ".png");
    }
    if (path.empty()) Log::error("UI sprite \"" + name + "\" not found under sprites/");
    files_[name] = path;
    return path;
}

namespace {

// The number in ` name="12.5"` of an SVG start tag; 0 when absent or not a number.
float svgLength(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // The space before the name tells `width` from the end of `stroke-width`.
        const bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        // Where the opening quote must be: for "width" found at 5, the equals sign is at 10 and
        // the quote at 11. The bounds test on it covers the equals sign too.
        const std::size_t quote = at + name.size() + 1;
        if (!startsWord || quote >= tag.size() || tag[at + name.size()] != '=' || tag[quote] != '"') continue;
        float v = 0;
        const char* first = tag.data() + quote + 1;
        auto [ptr, ec] = std::from_chars(first, tag.data() + tag.size(), v);
        // Parsing stops at the first character that is not part of the number, so "12.5px" gives
        // 12.5. Negative values count as 0.
        return ec == std::errc() && ptr != first && v >= 0 ? v : 0.0f;
    }
    return 0;
}

}  // namespace

// The size comes from the SVG's start tag or from the decoded bitmap, and is cached even when it
// is zero. slicedSprite() takes zero as a sign to draw the picture unsliced.
Vec2 UiSpriteCache::nativeSize(const std::string& name) {
    if (name.empty()) return {};
    auto it = native_.find(name);
    if (it != native_.end()) return it->second;
    Vec2 size{};
    std::string path = file(name);
    if (!path.empty() && path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0) {
        std::ifstream in(path);
        // Only the first 4096 bytes are searched; a start tag that does not close within them
        // leaves the size at zero.
        std::string head(4096, '\0');
        in.read(head.data(), std::streamsize(head.size()));
        head.resize(std::size_t(in.gcount()));
        const std::size_t open = head.find("<svg");
        const std::size_t close = open == std::string::npos ? open : head.find('>', open);
        if (close != std::string::npos) {
            const std::string_view tag = std::string_view(head).substr(open, close - open);
            size.x = svgLength(tag, "width");
            size.y = svgLength(tag, "height");
        }
    } else if (!path.empty()) {
        if (SDL_Surface* s = IMG_Load(path.c_str())) {
            size = {float(s->w), float(s->h)};
            SDL_FreeSurface(s);
        }
    }
    native_[name] = size;
    return size;
}

// Returns the cache slot for a picture, adding an empty one that texture() or image() fills. The
// pointer holds until the slot is evicted or the cache is emptied, so use it before asking for
// other pictures.
UiSpriteCache::Entry* UiSpriteCache::entry(const std::string& name, int w, int h) {
    if (name.empty()) return nullptr;
    std::string path = file(name);
    if (path.empty()) return nullptr;
    const bool svg = path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
    w = std::clamp(w, 1, 4096);
    h = std::clamp(h, 1, 4096);
    // An SVG is rasterised per size and gets a slot for each, such as "star@64x64". A bitmap
    // decodes the same at any requested size and shares one slot.
    std::string key = svg ? name + "@" + std::to_string(w) + "x" + std::to_string(h) : name;
    if (auto it = index_.find(key); it != index_.end()) {
        // splice moves the node to the front without invalidating its iterator, so index_ stays
        // correct.
        entries_.splice(entries_.begin(), entries_, it->second);
        return &*it->second;
    }
    entries_.push_front({key, nullptr, nullptr});
    index_[key] = entries_.begin();
    // The limit is at least 1, so the slot just added at the front is never the one evicted.
    while (entries_.size() > std::max<std::size_t>(max_, 1)) {
        if (entries_.back().texture) SDL_DestroyTexture(entries_.back().texture);
        // Must come before pop_back(), as the key lives in the node being removed.
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    return &entries_.front();
}

// The caller owns the returned surface and must free it. The requested size matters to SVGs only.
SDL_Surface* UiSpriteCache::read(const std::string& name, int w, int h) {
    std::string path = file(name);
    const bool svg = path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
    SDL_Surface* s = nullptr;
    if (svg) {
        // The SVG loader leaves the stream open, so it is closed here after loading.
        if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb"))
            s = IMG_LoadSizedSVG_RW(rw, std::clamp(w, 1, 4096), std::clamp(h, 1, 4096)), SDL_RWclose(rw);
    } else if (!path.empty()) {
        s = IMG_Load(path.c_str());
    }
    if (!s) {
        Log::error("UI sprite \"" + name + "\" cannot be read: " + SDL_GetError());
        // Marks the name as missing, so later draws stop in entry() instead of reading the file
        // and logging again.
        files_[name] = "";
    }
    return s;
}

SDL_Texture* UiSpriteCache::texture(SDL_Renderer* r, const std::string& name, int w, int h) {
    if (!r || name.empty()) return nullptr;
    if (r != renderer_) {  // textures belong to one renderer; a new one means the old is gone
        drop();
        renderer_ = r;
    }
    Entry* e = entry(name, w, h);
    if (!e) return nullptr;
    if (e->texture) return e->texture;
    SDL_Surface* s = read(name, w, h);
    if (!s) return nullptr;
    // An opaque picture (a full-screen background) is copied, not blended: in
    // software that is several times faster.
    bool opaque = false;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_LockSurface(s) == 0) {
        // Assumed opaque until a pixel with alpha below 255 turns up. Surfaces in other formats
        // skip the scan and are blended.
        opaque = true;
        for (int y = 0; y < s->h && opaque; ++y) {
            // Steps by pitch, not width, because rows may be padded.
            const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x)
                if ((row[x] >> 24) != 0xff) {
                    opaque = false;
                    break;
                }
        }
        SDL_UnlockSurface(s);
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    // The mode doubles as a mark: UiPainter::texture() reads NONE as opaque and switches to
    // blending when such a picture is faded.
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    e->texture = t;
    return t;
}

// Software counterpart of texture(): the same slot may hold both forms. The pixels are converted
// to ARGB if necessary and premultiplied, and the cache keeps ownership of the result.
const SoftImage* UiSpriteCache::image(const std::string& name, int w, int h) {
    Entry* e = entry(name, w, h);
    if (!e) return nullptr;
    if (e->image) return e->image.get();
    SDL_Surface* s = read(name, w, h);
    if (!s) return nullptr;
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb && SDL_LockSurface(argb) == 0) {
        e->image = std::make_unique<SoftImage>();
        premultiplyInto(*e->image, static_cast<const std::uint32_t*>(argb->pixels), argb->w, argb->h, argb->pitch);
        SDL_UnlockSurface(argb);
    }
    // `argb` may be `s` itself, which the next line frees, so only a converted copy is released
    // here.
    if (argb && argb != s) SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    return e->image.get();
}

// ------------------------------------------------------------------ painter

UiPainter::UiPainter(SDL_Renderer* r, UiSpriteSource& sprites, int w, int h, SDL_Surface* target)
    : r_(r), sprites_(sprites), w_(w), h_(h) {
    // Remembered so that an empty clip stack and the destructor can return to the clip the
    // renderer had on arrival.
    hadClip_ = SDL_RenderIsClipEnabled(r_);
    if (hadClip_) SDL_RenderGetClipRect(r_, &savedClip_);
    // Only a frame we can write as it is: 32-bit ARGB of the painter's size, not run-length coded.
    if (target && target->format->format == SDL_PIXELFORMAT_ARGB8888 && target->w == w && target->h == h &&
        !SDL_MUSTLOCK(target) && target->pixels) {
        raster_.setTarget(static_cast<std::uint32_t*>(target->pixels), target->w, target->h, target->pitch);
        // Gives the raster the renderer's starting clip; the stack is still empty, so that is the
        // saved one, if any.
        applyClip();
    }
}

UiPainter::~UiPainter() { SDL_RenderSetClipRect(r_, hadClip_ ? &savedClip_ : nullptr); }

namespace {

Uint8 byte(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

UiTint tintOf(Color c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }

// b and c mix the axes, so both must be near zero. A quarter turn counts as rotated although its
// sides are upright.
bool unrotated(const UiMatrix& m) { return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f; }

}  // namespace

// Pixel size for a picture of this rectangle, at least 1 x 1. The widget's matrix plays no part,
// so its own scaling stretches the picture when it is drawn.
SDL_Point UiPainter::rasterSize(const UiRect& r) const {
    return {std::max(1, int(std::lround(std::fabs(r.width) * scale_))),
            std::max(1, int(std::lround(std::fabs(r.height) * scale_)))};
}

// Takes all four corners because a rotation can make any of them the extreme. The top edge comes
// from the largest canvas y: with height 720 and scale 2, y from 10 to 60 starts at 600 and is 100
// high.
SDL_FRect UiPainter::screenBounds(const UiMatrix& m, const UiRect& r) const {
    Vec2 p[4] = {m.point(r.min()), m.point(r.max()), m.point({r.x, r.y + r.height}), m.point({r.x + r.width, r.y})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return {x0 * scale_, float(h_) - y1 * scale_, (x1 - x0) * scale_, (y1 - y0) * scale_};
}

// Tests the bounding box, so for a rotated rectangle false means only that it may be visible.
// Boxes that just touch an edge are kept.
bool UiPainter::clippedOut(const UiMatrix& m, const UiRect& r) const {
    SDL_FRect b = screenBounds(m, r);
    if (b.x > w_ || b.y > h_ || b.x + b.w < 0 || b.y + b.h < 0) return true;
    if (!clips_.empty()) {
        const SDL_Rect& c = clips_.back();
        if (c.w <= 0 || c.h <= 0) return true;
        if (b.x > c.x + c.w || b.y > c.y + c.h || b.x + b.w < c.x || b.y + b.h < c.y) return true;
    }
    return false;
}

void UiPainter::fill(const UiMatrix& m, const UiRect& r, Color c) {
    if (c.a <= 0) return;
    if (drawsDirect() && unrotated(m)) {
        // As SDL's software renderer places a rectangle: corner and size truncated, at least a pixel.
        SDL_FRect b = screenBounds(m, r);
        flushSdl();
        raster_.fill({int(b.x), int(b.y), std::max(int(b.w), 1), std::max(int(b.h), 1)}, tintOf(c));
        return;
    }
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f) {
        SDL_FRect b = screenBounds(m, r);
        SDL_RenderFillRectF(r_, &b);
        return;
    }
    SDL_Color col{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    // Corners in order around the outline, which lets the triangles 0-1-2 and 0-2-3 cover it
    // without overlap.
    Vec2 q[4] = {m.point(r.min()), m.point({r.x + r.width, r.y}), m.point(r.max()), m.point({r.x, r.y + r.height})};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{q[i].x * scale_, float(h_) - q[i].y * scale_}, col, {0, 0}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r_, nullptr, v, 4, idx, 6);
}

// False for a rotated matrix, where no pixel rectangle exists. The result may be empty, which
// callers check before drawing.
bool UiPainter::pixelRect(const UiMatrix& m, const UiRect& r, SDL_Rect& d, bool& flipX, bool& flipY) const {
    // Screen matrix: canvas units to pixels, y down.
    UiMatrix M = UiMatrix{scale_, 0, 0, -scale_, 0, float(h_)} * m;
    if (std::fabs(M.b) >= 1e-6f || std::fabs(M.c) >= 1e-6f) return false;
    // Whole pixels, edges rounded: quads that share an edge meet without a gap.
    SDL_FRect b = screenBounds(m, r);
    // Rounds edges instead of the size: spans 10.4 to 20.6 and 20.6 to 30.2 become 10 to 21 and 21
    // to 30, sharing pixel edge 21.
    int x0 = int(std::lround(b.x)), y0 = int(std::lround(b.y));
    d = {x0, y0, int(std::lround(b.x + b.w)) - x0, int(std::lround(b.y + b.h)) - y0};
    flipX = M.a < 0;
    // M already turns y downwards, so its d is negative for an upright widget and positive for a
    // mirrored one.
    flipY = M.d > 0;
    return true;
}

// SDL queues draw commands. They must reach the frame before the raster writes to it, or earlier
// drawing would appear on top of later.
void UiPainter::flushSdl() { SDL_RenderFlush(r_); }

// False means the picture could not be drawn this way and the caller should use texture(). True
// also covers cases with nothing to draw, so that no fallback is tried.
bool UiPainter::picture(const SoftImage& img, const UiMatrix& m, const UiRect& r, Color c, const UiRect& src) {
    if (!drawsDirect()) return false;
    if (c.a <= 0 || src.width <= 0 || src.height <= 0) return true;
    SDL_Rect d;
    bool flipX = false, flipY = false;
    if (!pixelRect(m, r, d, flipX, flipY)) return false;
    if (d.w <= 0 || d.h <= 0) return true;
    const int tw = img.w, th = img.h;
    // src is in fractions from the bottom left, while picture rows run from the top. In a picture
    // 64 high, src y 0.75 and height 0.25 give row 0 and 16 rows.
    UiPixelRect s{int(std::lround(src.x * tw)), int(std::lround((1 - src.y - src.height) * th)),
                  std::max(1, int(std::lround(src.width * tw))), std::max(1, int(std::lround(src.height * th)))};
    flushSdl();
    raster_.blit(img, s, {d.x, d.y, d.w, d.h}, tintOf(c), flipX, flipY);
    return true;
}

void UiPainter::texture(SDL_Texture* t, const UiMatrix& m, const UiRect& r, Color c, const UiRect& src) {
    if (!t || c.a <= 0 || src.width <= 0 || src.height <= 0) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    SDL_Rect s{int(std::lround(src.x * tw)), int(std::lround((1 - src.y - src.height) * th)),
               std::max(1, int(std::lround(src.width * tw))), std::max(1, int(std::lround(src.height * th)))};
    // The modulation stays on the shared texture, so it is set on every draw to replace what the
    // previous one left.
    SDL_SetTextureColorMod(t, byte(c.r), byte(c.g), byte(c.b));
    SDL_SetTextureAlphaMod(t, byte(c.a));
    // An opaque texture drawn see-through blends for this draw.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(t, &mode);
    // Puts the opaque mode back on each way out of the method; the next full-alpha draw depends on
    // it to copy instead of blend.
    struct Restore {
        SDL_Texture* t;
        bool on;
        ~Restore() {
            if (on) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        }
    } restore{t, mode == SDL_BLENDMODE_NONE && c.a < 1};
    if (restore.on) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_Rect d;
    bool flipX = false, flipY = false;
    if (pixelRect(m, r, d, flipX, flipY)) {
        if (d.w <= 0 || d.h <= 0) return;
        int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        if (flip) SDL_RenderCopyEx(r_, t, &s, &d, 0, nullptr, SDL_RendererFlip(flip));
        else SDL_RenderCopy(r_, t, &s, &d);
        return;
    }
    // Rotated case: SDL turns the rectangle about its centre, so it is placed by the transformed
    // centre with unrotated width and height.
    Vec2 sc = m.scale();
    Vec2 ctr = m.point(r.center());
    float w = std::fabs(r.width * sc.x) * scale_, h = std::fabs(r.height * sc.y) * scale_;
    SDL_FRect df{ctr.x * scale_ - w * 0.5f, float(h_) - ctr.y * scale_ - h * 0.5f, w, h};
    // SDL measures angles clockwise, the canvas counter-clockwise, hence the minus sign. scale()
    // reports mirroring in y alone; a mirror in x arrives as a half turn plus a vertical flip.
    SDL_RenderCopyExF(r_, t, &s, &df, -m.angle(), nullptr, sc.y < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void UiPainter::sprite(const std::string& name, const UiMatrix& m, const UiRect& r, Color c, const UiRect& src) {
    if (c.a <= 0) return;
    // Rasterise the whole picture at the size of the whole rectangle, then take src of it.
    UiRect whole{0, 0, src.width > 0 ? r.width / src.width : r.width, src.height > 0 ? r.height / src.height : r.height};
    SDL_Point px = rasterSize(whole);
    if (drawsDirect()) {
        if (const SoftImage* img = sprites_.image(name, px.x, px.y))
            if (picture(*img, m, r, c, src)) return;
    }
    SDL_Texture* t = sprites_.texture(r_, name, px.x, px.y);
    // Without a picture the rectangle is filled with the tint, so the widget still shows.
    if (!t) {
        fill(m, r, c);
        return;
    }
    texture(t, m, r, c, src);
}

// Cuts the picture into a 3 x 3 grid: corners keep the border size, edges stretch along one axis
// and the middle along both. Without a native size or a border it is drawn whole.
void UiPainter::slicedSprite(const std::string& name, const UiMatrix& m, const UiRect& r, Color c, Vec2 border) {
    if (c.a <= 0) return;
    Vec2 native = sprites_.nativeSize(name);
    if (native.x <= 0 || native.y <= 0 || (border.x <= 0 && border.y <= 0)) {
        sprite(name, m, r, c);
        return;
    }
    // Borders shrink together when the rectangle is smaller than both of them.
    float k = std::min({1.0f, r.width / std::max(1e-3f, 2 * border.x), r.height / std::max(1e-3f, 2 * border.y)});
    // For a border of 20 in a width of 30, k is 30 / 40 = 0.75 and each side becomes 15, meeting
    // in the middle.
    float bx = border.x * k, by = border.y * k;
    // Rasterised at the native size instead of the rectangle's, so one picture serves widgets of
    // different sizes.
    SDL_Point px = rasterSize({0, 0, native.x, native.y});
    const SoftImage* img = drawsDirect() && unrotated(m) ? sprites_.image(name, px.x, px.y) : nullptr;
    SDL_Texture* t = img ? nullptr : sprites_.texture(r_, name, px.x, px.y);
    if (!img && !t) {
        fill(m, r, c);
        return;
    }
    // Uses the full border, not the shrunken one: a smaller corner still shows the whole corner of
    // the picture.
    float fx = border.x / native.x, fy = border.y / native.y;  // border fractions of the picture
    float xs[4] = {r.x, r.x + bx, r.x + r.width - bx, r.x + r.width};
    float ys[4] = {r.y, r.y + by, r.y + r.height - by, r.y + r.height};
    float us[4] = {0, fx, 1 - fx, 1};
    float vs[4] = {0, fy, 1 - fy, 1};
    // Unrotated: put the seams on whole screen pixels, or the pieces leave
    // one-pixel gaps between them at fractional scales.
    if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && std::fabs(m.a) > 1e-6f && std::fabs(m.d) > 1e-6f) {
        // Goes to pixels, rounds and maps back. With scale 1.5 and an identity matrix, 11 is at
        // pixel 16.5, moves to 17 and returns as 11.333. The screen height can be left out, since
        // adding a whole number does not affect rounding.
        for (float& x : xs) x = (std::round((m.a * x + m.tx) * scale_) / scale_ - m.tx) / m.a;
        for (float& y : ys) y = (std::round((m.d * y + m.ty) * scale_) / scale_ - m.ty) / m.d;
    }
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            UiRect piece{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // Drops slices with no real extent, such as the side columns when border.x is 0.
            if (piece.width <= 0.01f || piece.height <= 0.01f) continue;
            const UiRect part{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
            if (img && picture(*img, m, piece, c, part)) continue;
            // The texture is fetched only when picture() declines a piece, then kept for the
            // remaining ones.
            if (!t) t = sprites_.texture(r_, name, px.x, px.y);
            texture(t, m, piece, c, part);
        }
}

// Draws a pie-shaped part of the picture as a triangle fan from the centre to the rectangle's
// edge. It goes through SDL in direct mode as well, and the flush before the next raster write
// keeps the order. With no texture the fan has the plain colour.
void UiPainter::radialSprite(const std::string& name, const UiMatrix& m, const UiRect& r, Color c, float startDeg,
                             float sweep) {
    if (c.a <= 0 || std::fabs(sweep) < 1e-3f) return;
    SDL_Point px = rasterSize(r);
    SDL_Texture* t = name.empty() ? nullptr : sprites_.texture(r_, name, px.x, px.y);
    SDL_Color col{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    Vec2 ctr = r.center();
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    auto vertex = [&](Vec2 local) {
        Vec2 q = m.point(local);
        // Texture rows run downwards, so v is flipped against the local y.
        SDL_FPoint uv{(local.x - r.x) / r.width, 1 - (local.y - r.y) / r.height};
        return SDL_Vertex{{q.x * scale_, float(h_) - q.y * scale_}, col, uv};
    };
    // One step per 7.5 degrees at most, and at least two: a sweep of 90 takes 12, a full turn 48.
    int steps = std::max(2, int(std::ceil(std::fabs(sweep) / 7.5f)));
    std::vector<SDL_Vertex> v;
    v.reserve(std::size_t(steps) + 2);
    v.push_back(vertex(ctr));
    for (int i = 0; i <= steps; ++i) {
        float a = (startDeg + sweep * float(i) / float(steps)) * kDeg2Rad;
        float cs = std::cos(a), sn = std::sin(a);
        // Distances along the ray to the vertical and horizontal sides; the nearer is the edge.
        // With half sizes 50 and 30, 45 degrees gives 70.7 and 42.4, so the point is (30, 30) from
        // the centre. The huge value stands for a side the ray runs parallel to.
        float tx = std::fabs(cs) > 1e-6f ? hw / std::fabs(cs) : 1e9f;
        float ty = std::fabs(sn) > 1e-6f ? hh / std::fabs(sn) : 1e9f;
        float d = std::min(tx, ty);
        v.push_back(vertex({ctr.x + cs * d, ctr.y + sn * d}));
    }
    std::vector<int> idx;
    idx.reserve(std::size_t(steps) * 3);
    // Vertex 0 is the centre and the rim is 1 to steps + 1, so each triangle joins the centre to
    // two neighbours.
    for (int i = 1; i <= steps; ++i) idx.insert(idx.end(), {0, i, i + 1});
    SDL_RenderGeometry(r_, t, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

// Sends the top of the stack to both SDL and the raster, which must agree because one frame can
// mix them. An empty stack restores the clip from before the painter.
void UiPainter::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(r_, hadClip_ ? &savedClip_ : nullptr);
        UiPixelRect saved{savedClip_.x, savedClip_.y, savedClip_.w, savedClip_.h};
        raster_.setClip(hadClip_ ? &saved : nullptr);
    } else {
        SDL_Rect c = clips_.back();
        if (c.w <= 0 || c.h <= 0) c = {-10, -10, 1, 1};  // nothing visible
        SDL_RenderSetClipRect(r_, &c);
        UiPixelRect pc{c.x, c.y, c.w, c.h};
        raster_.setClip(&pc);
    }
}

void UiPainter::pushClip(const UiRect& cr) {
    SDL_Rect c{int(std::floor(cr.x * scale_)), int(std::floor(float(h_) - (cr.y + cr.height) * scale_)),
               int(std::ceil(cr.width * scale_)), int(std::ceil(cr.height * scale_))};
    // Cut to the enclosing clip, so a nested one can only shrink. Without overlap an empty
    // rectangle is still pushed, which keeps pushes and pops paired.
    if (!clips_.empty()) {
        SDL_Rect out;
        if (!SDL_IntersectRect(&clips_.back(), &c, &out)) out = {0, 0, 0, 0};
        c = out;
    }
    clips_.push_back(c);
    applyClip();
}

// Replaces the whole stack instead of nesting; null returns to the starting clip.
void UiPainter::setClip(const UiRect* cr) {
    clips_.clear();
    if (cr) pushClip(*cr);
    else applyClip();
}

void UiPainter::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

}  // namespace gr
