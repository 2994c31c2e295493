/*
 * Owns the SDL window, renderer and frame surface, and turns the registered drawables into a
 * picture held in surface_. init() must succeed before anything is drawn; until then sdl_ is null
 * and render() goes through drawWorld() for culling and counts without touching pixels. When a
 * headless render() skips its picture it sets pictureStale_, and frameSurface(), pixel() and
 * screenshot() make up for it through drawPicture(). Cameras, lights and drawables are kept as raw
 * pointers, so they have to be removed before they go away. Overlay positions count from the
 * bottom left while SDL counts from the top, so the overlay helpers flip y.
 */
#include "platform/render/Renderer.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/GameObject.hpp"
#include "platform/render/Light.hpp"
#include "platform/Log.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/World.hpp"
#include "platform/render/Drawable.hpp"
#include "platform/render/SoftRaster.hpp"
#include "platform/StartupTiming.hpp"

namespace gr {

namespace {

// Clamping comes before the cast, so a channel out of range cannot wrap in Uint8: 1.5 gives 255,
// -0.2 gives 0, and 0.5 gives lround(127.5) = 128.
SDL_Color sdlColor(Color c) {
    auto b = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace

// Makes the libraries and the rasteriser but no SDL object. The size comes from the config, so
// culling has a screen to work with even if init() is not called.
Renderer::Renderer(World& world)
    : world_(world),
      sprites_(std::make_unique<SpriteLibrary>(world.config().assetRoots)),
      materials_(std::make_unique<MaterialLibrary>(world.config().assetRoots)),
      particles_(std::make_unique<ParticleLibrary>(world.config().assetRoots)),
      animations_(std::make_unique<AnimationLibrary>(world.config().assetRoots)),
      raster_(std::make_unique<SoftRaster>()),
      effectsRandom_(world.config().seed * 2654435761u + 0x9E3779B9u),
      width_(world.config().width),
      height_(world.config().height) {}

// shutdown() uses sprites_, which still exists here because members are destroyed after the
// destructor's body.
Renderer::~Renderer() { shutdown(); }

// Makes surface_ and what goes with it: headless, a software renderer that draws into the surface
// itself; windowed, a streaming texture on sdl_, which must exist by then. Callers drop the old
// target first, as surface_ is overwritten without being freed. A failure may leave the surface
// behind for a later dropTarget(); the stored size and the input's screen size change only on
// success.
bool Renderer::makeTarget(int w, int h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Log::error(std::string("renderer: cannot make a ") + std::to_string(w) + "x" + std::to_string(h) +
                   " frame: " + SDL_GetError());
        return false;
    }
    SDL_FillRect(surface_, nullptr, SDL_MapRGBA(surface_->format, 0, 0, 0, 255));
    if (headless_) {
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        if (!sdl_) {
            Log::error(std::string("renderer: no software renderer: ") + SDL_GetError());
            return false;
        }
    } else {
        present_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!present_) {
            Log::error(std::string("renderer: no frame texture: ") + SDL_GetError());
            return false;
        }
    }
    width_ = w;
    height_ = h;
    world_.input.setScreenSize({float(w), float(h)});
    return true;
}

// Undoes makeTarget(), also after it stopped halfway. The texture goes before its renderer, and
// the headless renderer before the surface it draws into. A windowed sdl_ stays, so textures made
// from it outlive a change of window size.
void Renderer::dropTarget() {
    if (present_) SDL_DestroyTexture(present_);
    present_ = nullptr;
    if (headless_ && sdl_) {
        // Taken from the sprite library first, so that it is not left holding a destroyed
        // renderer.
        sprites_->setRenderer(nullptr);
        SDL_DestroyRenderer(sdl_);
        sdl_ = nullptr;
    }
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

// Starts from a full shutdown(), so it can be called again to change mode or size. Windowed, the
// order is window, renderer, target, because the target takes the renderer's output size.
bool Renderer::init(bool headless, int width, int height) {
    shutdown();
    headless_ = headless;
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (headless) {
        if (!makeTarget(width, height)) {
            shutdown();
            return false;
        }
    } else {
        // Hidden until its first frame is ready: no blank window while the scene loads.
        window_ = SDL_CreateWindow("Gulpreef", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
        if (!window_) {
            Log::error(std::string("renderer: no window: ") + SDL_GetError());
            return false;
        }
        startupStage("window");
        // Our own rasteriser makes the picture: the window only has to show it.
        // Its own framebuffer does that without loading a GL driver (about
        // 100 ms of the start); SDL_RENDER_DRIVER or SDL_FRAMEBUFFER_ACCELERATION
        // in the environment still choose otherwise. Where a window has no
        // framebuffer of its own (phones), the accelerated renderer follows.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!sdl_) {
            // Gives the hint back its default or environment value before the accelerated renderer
            // is tried.
            SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
            sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        }
        if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!sdl_) {
            Log::error(std::string("renderer: no SDL renderer: ") + SDL_GetError());
            shutdown();
            return false;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(sdl_, &info);
        if (startupTimingOn()) std::fprintf(stderr, "startup: SDL renderer \"%s\"\n", info.name);
        startupStage("sdl renderer");
        // Read from the renderer that was really made, since it may come from any of the three
        // tries; pace() depends on it.
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        int w = width, h = height;
        SDL_GetRendererOutputSize(sdl_, &w, &h);
        if (!makeTarget(w, h)) {
            shutdown();
            return false;
        }
    }
    sprites_->setRenderer(sdl_);
    return true;
}

// Cached sprites and the target go while the renderer still exists, then the renderer, then its
// window. The pointers are cleared, so a second call finds no SDL object to destroy.
void Renderer::shutdown() {
    sprites_->clearCache();
    sprites_->setRenderer(nullptr);
    dropTarget();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    sdl_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

void Renderer::resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Before init() there is no target to remake, so the size is just recorded for culling and
    // passed to the input.
    if (!sdl_) {
        width_ = width;
        height_ = height;
        world_.input.setScreenSize({float(width), float(height)});
        return;
    }
    // The system may not grant the requested size, so the target follows what the renderer
    // reports.
    if (!headless_) {
        SDL_SetWindowSize(window_, width, height);
        followWindowSize();
        return;
    }
    dropTarget();
    if (makeTarget(width, height)) sprites_->setRenderer(sdl_);
    // A copy, since a listener may add or remove listeners, which would break a loop over the
    // original. They are called even when makeTarget() failed, because the old renderer is gone in
    // that case too.
    auto listeners = resetListeners_;
    for (auto& [id, fn] : listeners) fn();
}

// Ids come from nextId_, which the overlays share, so no id is handed out in both lists.
int Renderer::addResetListener(std::function<void()> fn) {
    resetListeners_.emplace_back(nextId_, std::move(fn));
    return nextId_++;
}

void Renderer::removeResetListener(int id) {
    std::erase_if(resetListeners_, [&](auto& p) { return p.first == id; });
}

// Remakes surface and texture when the output size has changed. A failed query, an empty size or
// an unchanged one keeps the current target. sdl_ survives, so the reset listeners are not called.
void Renderer::followWindowSize() {
    if (headless_ || !sdl_) return;
    int w = width_, h = height_;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0 || (w == width_ && h == height_)) return;
    dropTarget();
    // On failure width_ and height_ keep their old values, so the next call sees the difference
    // and tries again while the window keeps its new size. Until then present() returns on the
    // null present_.
    makeTarget(w, h);
}

Sprite* Renderer::sprite(const std::string& name, const std::string& askedBy) { return sprites_->get(name, askedBy); }

Material* Renderer::material(const std::string& name, const std::string& askedBy) {
    return materials_->get(name, askedBy);
}

// ------------------------------------------------------------------ registries

void Renderer::addCamera(Camera* c) {
    if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void Renderer::removeCamera(Camera* c) { std::erase(cameras_, c); }

// The first registered camera with the tag wins; without one the first registered camera serves,
// so the order of registration matters. Null means there is none.
Camera* Renderer::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->gameObject()->compareTag("MainCamera")) return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}

// Drawables are grouped by object so that collect() can look them up during its walk. Adding one
// twice leaves the version alone, so the frame list is not rebuilt for it.
void Renderer::addDrawable(Drawable* d) {
    auto& v = drawables_[d->drawableObject()];
    if (std::find(v.begin(), v.end(), d) == v.end()) {
        v.push_back(d);
        ++drawablesVersion_;
    }
}

// drawableObject() must still return the object it gave in addDrawable(), since that is the key of
// the entry.
void Renderer::removeDrawable(Drawable* d) {
    auto it = drawables_.find(d->drawableObject());
    if (it == drawables_.end()) return;
    std::erase(it->second, d);
    if (it->second.empty()) drawables_.erase(it);
    ++drawablesVersion_;
    // Set to null instead of erased: a prepare() may lead to a removal while drawWorld() loops
    // over frameList_, and erasing would shift the entries under the loop.
    std::replace(frameList_.begin(), frameList_.end(), d, static_cast<Drawable*>(nullptr));
}

void Renderer::addLight(Light* l) {
    if (std::find(lights_.begin(), lights_.end(), l) == lights_.end()) lights_.push_back(l);
}
void Renderer::removeLight(Light* l) { std::erase(lights_, l); }

// ------------------------------------------------------------------ frame

void Renderer::collect(GameObject* g) {
    // An inactive object hides its whole subtree, because the walk stops here. An object's own
    // drawables come before those of its children.
    if (!g->activeSelf()) return;
    if (auto it = drawables_.find(g); it != drawables_.end())
        for (Drawable* d : it->second) frameList_.push_back(d);
    for (Transform* c : g->transform().children()) collect(&c->gameObject());
}

// With draw false it ends after prepare() and the counts, and the context holds a null raster.
// With draw true it goes on to fill surface_. A drawable that throws is logged and passed over, so
// the others still get their turn.
void Renderer::drawWorld(bool draw) {
    FrameView view;
    view.width = width_;
    view.height = height_;
    Camera* cam = mainCamera();
    if (cam) {
        view.hasCamera = true;
        view.worldToCamera = cam->worldToCamera();
        view.ppu = cam->pixelsPerUnit();
    }
    LightField lights;
    for (Light* l : lights_) lights.add(*l);

    // Every change to what the walk reads (activation, parents, sibling order,
    // objects made or destroyed) moves the hierarchy version.
    if (listHierarchy_ != world_.hierarchyVersion() || listDrawables_ != drawablesVersion_) {
        frameList_.clear();
        if (!drawables_.empty())
            for (GameObject* r : world_.roots()) collect(r);
        listHierarchy_ = world_.hierarchyVersion();
        listDrawables_ = drawablesVersion_;
    }

    DrawContext ctx;
    ctx.raster = draw ? raster_.get() : nullptr;
    ctx.view = &view;
    ctx.lights = &lights;
    ctx.sprites = sprites_.get();
    ctx.materials = materials_.get();

    // Hierarchy order is the list order; a stable sort keeps it among equals.
    std::vector<Drawable*> list;
    list.reserve(frameList_.size());
    for (Drawable* d : frameList_) {
        if (!d) continue;  // gone while the list was being made
        try {
            if (d->prepare(ctx)) list.push_back(d);
        } catch (const std::exception& e) {
            Log::error(std::string("render: ") + e.what());
        }
    }
    // Only drawing needs the order.
    if (draw)
        std::stable_sort(list.begin(), list.end(), [](Drawable* a, Drawable* b) {
            // With (order, depth) pairs of (0, 2), (1, 9) and (0, 5), the drawing order is (0, 5),
            // (0, 2), (1, 9).
            int oa = a->drawSortingOrder(), ob = b->drawSortingOrder();
            if (oa != ob) return oa < ob;
            return a->drawDepth() > b->drawDepth();
        });
    // Filled before the early return, so the counts exist without a picture.
    stats_ = {};
    stats_.drawables = int(frameList_.size());
    stats_.drawn = int(list.size());
    if (!draw || !surface_) return;

    SDL_LockSurface(surface_);
    // Set anew for each drawing, as the surface may have been remade. This also resets the clip
    // and the count of touched pixels.
    raster_->setTarget(static_cast<std::uint32_t*>(surface_->pixels), surface_->w, surface_->h, surface_->pitch);
    Color bg = cam ? cam->backgroundColor : Color{0, 0, 0, 1};
    std::uint64_t litPixels = 0;
    if (drawLitFrame(*raster_, static_cast<std::uint32_t*>(surface_->pixels), surface_->w, surface_->h, surface_->pitch,
                     ctx, list, bg, litPixels)) {
        stats_.pixels = litPixels;
        SDL_UnlockSurface(surface_);
        return;
    }
    // If the rearmost drawable reports that it covers the target, the clear would be overwritten
    // and is skipped. A throw leaves covered false, so the clear takes place.
    bool covered = false;
    try {
        covered = !list.empty() && list.front()->coversTarget(ctx);
    } catch (const std::exception& e) {
        Log::error(std::string("render: ") + e.what());
    }
    if (!covered) raster_->clear({bg.r, bg.g, bg.b, 1});
    for (Drawable* d : list) {
        try {
            d->draw(ctx);
        } catch (const std::exception& e) {
            Log::error(std::string("render: ") + e.what());
        }
    }
    stats_.pixels = raster_->pixelsTouched();
    SDL_UnlockSurface(surface_);
}

void Renderer::drawOverlays() {
    if (!sdl_ || overlays_.empty()) return;
    // Cleared before the first overlay and after the last, but not in between: an overlay that
    // sets a clip hands it on to the next one.
    SDL_RenderSetClipRect(sdl_, nullptr);
    // A copy, since an overlay may add or remove overlays while it runs; such changes take effect
    // at the next call.
    auto copy = overlays_;
    for (auto& o : copy) {
        try {
            o.fn(*this);
        } catch (const std::exception& e) {
            Log::error(std::string("render overlay: ") + e.what());
        }
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
}

// Uploads the world picture and lays it over the whole output. SDL_RenderPresent is left to
// render(), after the overlays have been drawn on top.
void Renderer::present() {
    if (headless_ || !sdl_ || !present_) return;
    SDL_UpdateTexture(present_, nullptr, surface_->pixels, surface_->pitch);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    SDL_RenderCopy(sdl_, present_, nullptr, nullptr);
}

void Renderer::pace() {
    // A renderer without vsync would spin; hold the window to about 60 frames a second.
    if (vsync_) return;
    // If 10.5 ms have passed since the last frame, 16.0 - 10.5 = 5.5 is cut to a delay of 5 ms. On
    // the first call lastPresent_ is 0, which counts as 1000 ms and gives no delay.
    Uint64 now = SDL_GetPerformanceCounter(), freq = SDL_GetPerformanceFrequency();
    double ms = lastPresent_ ? double(now - lastPresent_) * 1000.0 / double(freq) : 1000.0;
    if (ms < 16.0) SDL_Delay(Uint32(16.0 - ms));
    lastPresent_ = SDL_GetPerformanceCounter();
}

// currentFrame_ moves at the start and lastFrame_ at the end, so while drawables and overlays run,
// lastRenderedFrame() still names the frame before.
void Renderer::render() {
    currentFrame_ = world_.frame();
    followWindowSize();
    // Off screen, a picture nobody reads is not worth drawing: culling and ordering
    // still run (visibility is game state), the pixels wait until asked for.
    bool draw = sdl_ != nullptr && (!headless_ || drawEveryFrame_ || drawNext_);
    drawNext_ = false;
    bool first = lastFrame_ < 0;
    if (first) startupStage("frame: update");
    if (draw && !firstPictureGathered_) rasteriseFirstPicture();
    drawWorld(draw);
    if (first) startupStage("frame: world");
    if (draw) {
        present();
        if (first) startupStage("frame: upload");
        drawOverlays();
        if (first) startupStage("frame: overlays");
        if (headless_) {
            // SDL may hold draw calls back in a batch; the flush writes the overlays into surface_
            // now.
            SDL_RenderFlush(sdl_);
        } else {
            if (SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN) SDL_ShowWindow(window_);
            SDL_RenderPresent(sdl_);
            if (first) startupStage("frame: present");
            pace();
        }
    }
    pictureStale_ = sdl_ != nullptr && !draw;
    lastFrame_ = currentFrame_;
    sprites_->endFrame();
}

// The first picture asks for every sprite at once. Drawn once only to learn the
// pictures and sizes it needs, those are rasterised side by side on all cores,
// then it is drawn for real (the gathering pass leaves nothing behind).
void Renderer::rasteriseFirstPicture() {
    firstPictureGathered_ = true;
    Uint8 cr = 0, cg = 0, cb = 0, ca = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    // Overlays may change the draw colour and blend mode during the gathering pass. Both are saved
    // here and put back below, so the real pass starts from the same state.
    if (sdl_) {
        SDL_GetRenderDrawColor(sdl_, &cr, &cg, &cb, &ca);
        SDL_GetRenderDrawBlendMode(sdl_, &mode);
    }
    sprites_->beginGathering();
    drawWorld(true);
    startupStage("frame: gather world");
    drawOverlays();
    startupStage("frame: gather overlays");
    std::size_t n = sprites_->rasteriseGathered();
    if (sdl_) {
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
        SDL_RenderFlush(sdl_);
        SDL_SetRenderDrawColor(sdl_, cr, cg, cb, ca);
        SDL_SetRenderDrawBlendMode(sdl_, mode);
    }
    if (surface_) SDL_FillRect(surface_, nullptr, SDL_MapRGBA(surface_->format, 0, 0, 0, 255));
    if (startupTimingOn()) std::fprintf(stderr, "startup: %zu sprites rasterised ahead\n", n);
    startupStage("frame: sprites");
}

// Makes up the skipped picture from the world as it stands now. Clearing pictureStale_ first keeps
// an overlay that reads the frame from entering here again. While drawing, currentFrame_ holds the
// number of the last rendered frame, then it gets its own value back.
void Renderer::drawPicture() const {
    if (!pictureStale_ || !sdl_) return;
    auto* self = const_cast<Renderer*>(this);
    self->pictureStale_ = false;
    long long frame = currentFrame_;
    self->currentFrame_ = lastFrame_;
    if (!firstPictureGathered_) self->rasteriseFirstPicture();
    self->drawWorld(true);
    self->drawOverlays();
    SDL_RenderFlush(sdl_);
    self->currentFrame_ = frame;
    ++self->pictures_;
}

SDL_Surface* Renderer::frameSurface() const {
    drawPicture();
    return surface_;
}

bool Renderer::screenshot(const std::string& path) {
    if (!sdl_ || !surface_) {
        Log::error("screenshot " + path + ": the renderer is not running");
        return false;
    }
    if (lastFrame_ < 0) render();
    drawPicture();
    SDL_Surface* shot = nullptr;
    // Headless, the overlays are in surface_ already, so converting it is enough.
    if (headless_) {
        SDL_RenderFlush(sdl_);
        shot = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
    } else {
        // The window's back buffer is gone after presenting: draw the frame again.
        present();
        drawOverlays();
        shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24);
        if (shot && SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) != 0) {
            SDL_FreeSurface(shot);
            shot = nullptr;
        }
    }
    if (!shot) {
        Log::error("screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    // Closing flushes the last bytes: a full disk shows only there.
    SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
    // The last argument, 0, leaves the stream open so that the result of closing it can be
    // checked.
    bool ok = out && IMG_SavePNG_RW(shot, out, 0) == 0;
    if (out && SDL_RWclose(out) != 0) ok = false;
    if (!ok) Log::error("screenshot " + path + ": cannot write: " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

SDL_Color Renderer::pixel(int x, int y) const {
    // Positions outside return before drawPicture(), so they cost no drawing.
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    drawPicture();
    if (sdl_ && headless_) SDL_RenderFlush(sdl_);
    auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(surface_->pixels) +
                                                       std::size_t(y) * surface_->pitch);
    std::uint32_t p = row[x];
    // The word is ARGB: 0xFF102030 gives r 16, g 32, b 48, a 255.
    return {Uint8(p >> 16), Uint8(p >> 8), Uint8(p), Uint8(p >> 24)};
}

// ------------------------------------------------------------------ overlays

int Renderer::addOverlay(int order, Overlay fn) {
    OverlayEntry e{nextId_++, order, std::move(fn)};
    // upper_bound lands behind entries of equal order: a new 5 among 0, 5, 9 goes between 5 and 9.
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const OverlayEntry& x) { return o < x.order; });
    overlays_.insert(at, std::move(e));
    return overlays_.empty() ? 0 : nextId_ - 1;
}

void Renderer::removeOverlay(int id) {
    std::erase_if(overlays_, [&](const OverlayEntry& e) { return e.id == id; });
}

void Renderer::drawTexture(SDL_Texture* tex, Vec2 bl, Vec2 size, Color tint, const SDL_Rect* src) {
    if (!sdl_ || !tex) return;
    SDL_Color c = sdlColor(tint);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    // With a height of 600, bl.y 100 and size.y 50, SDL's top edge is 600 - 100 - 50 = 450.
    SDL_FRect dst{bl.x, float(height_) - bl.y - size.y, size.x, size.y};
    SDL_RenderCopyF(sdl_, tex, src, &dst);
    // The tint belongs to the texture and would colour its next use, so it goes back to white.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
}

void Renderer::drawTextureQuad(SDL_Texture* tex, const Vec2 corners[4], Color tint, const SDL_FRect* uv) {
    if (!sdl_) return;
    SDL_FRect r = uv ? *uv : SDL_FRect{0, 0, 1, 1};
    SDL_Color c = sdlColor(tint);
    // Texture v grows downward, so the bottom corners take r.y + r.h. The indices split the quad
    // along the diagonal from bottom left to top right.
    const SDL_FPoint tc[4] = {{r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}, {r.x, r.y}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, float(height_) - corners[i].y}, c, tc[i]};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl_, tex, v, 4, idx, 6);
}

void Renderer::drawGeometry(SDL_Texture* tex, const SDL_Vertex* vertices, int count, const int* indices,
                            int indexCount) {
    if (!sdl_ || count <= 0) return;
    // The caller's vertices are const, so y is flipped in a copy. With null indices SDL takes the
    // vertices in order.
    std::vector<SDL_Vertex> v(vertices, vertices + count);
    for (auto& x : v) x.position.y = float(height_) - x.position.y;
    SDL_RenderGeometry(sdl_, tex, v.data(), count, indices, indexCount);
}

void Renderer::fillRect(Vec2 bl, Vec2 size, Color color) {
    if (!sdl_) return;
    SDL_Color c = sdlColor(color);
    // Lets an alpha below 1 mix with what is there. Mode and colour stay set afterwards.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_FRect r{bl.x, float(height_) - bl.y - size.y, size.x, size.y};
    SDL_RenderFillRectF(sdl_, &r);
}

void Renderer::setClip(const SDL_Rect* rect) {
    if (!sdl_) return;
    if (!rect) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    SDL_Rect r{rect->x, height_ - rect->y - rect->h, rect->w, rect->h};
    SDL_RenderSetClipRect(sdl_, &r);
}

}  // namespace gr
