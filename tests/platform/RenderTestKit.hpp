#pragma once
// Helpers of the rendering tests: pictures from the headless renderer and from
// screenshot files, and objects made in code on the bare "render/Stage" scene.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/Camera.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/Harness.hpp"

namespace gr::test {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct Rgb {
    int r = 0, g = 0, b = 0;
    int sum() const { return r + g + b; }
};

// A PNG read back as ARGB8888 (null if it cannot be read).
inline SurfacePtr loadPng(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return nullptr;
    SurfacePtr out(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(raw);
    return out;
}

// A copy of the renderer's last frame.
inline SurfacePtr grab(Renderer& r) {
    r.pixel(0, 0);  // flushes what SDL still has queued
    return SurfacePtr(SDL_ConvertSurfaceFormat(r.frameSurface(), SDL_PIXELFORMAT_ARGB8888, 0));
}

inline Rgb at(const SDL_Surface* s, int x, int y) {
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {-1, -1, -1};
    Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
    return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
}

// Pixels in a rectangle that are not black.
inline int litPixels(const SDL_Surface* s, SDL_Rect r, int threshold = 24) {
    int n = 0;
    for (int y = std::max(0, r.y); y < std::min(s->h, r.y + r.h); ++y)
        for (int x = std::max(0, r.x); x < std::min(s->w, r.x + r.w); ++x)
            if (at(s, x, y).sum() > threshold) ++n;
    return n;
}

// Screen pixel (top-left origin) of a world point under the stage camera:
// 72 pixels a unit, (0, 0) at (640, 360).
inline SDL_Point pixelOf(float x, float y) { return {int(640 + x * 72), int(360 - y * 72)}; }

inline GameObject* addSprite(World& w, const std::string& name, const std::string& sprite, Vec3 pos,
                             Color tint = {1, 1, 1, 1}) {
    GameObject* g = w.createObject(name);
    g->transform().setPosition(pos);
    auto* sr = g->addComponent<SpriteRenderer>();
    sr->sprite.name = sprite;
    sr->color = tint;
    return g;
}

inline HarnessOptions withPictures(int w = 1280, int h = 720) {
    HarnessOptions o;
    o.renderer = true;
    o.width = w;
    o.height = h;
    return o;
}

}  // namespace gr::test
