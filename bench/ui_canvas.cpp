// Layout and software drawing of a 200-widget canvas with text: the cost the
// user interface adds to a frame. Goal: under 2 ms per frame, 3 ms with a
// see-through backdrop.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.hpp"
#include "platform/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"

namespace {

using namespace gr;

// The frame surface of the headless renderer.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

struct Scene {
    std::unique_ptr<World> world;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    RectTransform* panel = nullptr;
    int widgets = 0;

    GameObject* add(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
        GameObject* g = world->createObject(name, parent);
        g->addComponent<RectTransform>()->place(anchor, pos, size);
        return g;
    }

    explicit Scene(const char* backdrop = "backgrounds/bg_2") {
        WorldConfig cfg;
        cfg.assetRoots = {GULPREEF_ASSET_DIR};
        world = std::make_unique<World>(cfg);
        GameObject* canvas = world->createObject("Canvas");
        canvas->addComponent<Canvas>();
        GameObject* bg = add(canvas, "Background", {0.5f, 0.5f}, {}, {1280, 720});
        // A menu's full-screen picture (opaque), or a see-through panel over everything.
        bg->addComponent<Image>()->sprite = {backdrop};
        GameObject* p = add(canvas, "Panel", {0.5f, 0.5f}, {}, {1200, 680});
        panel = p->getComponent<RectTransform>();
        widgets = 2;
        // 40 buttons with a label (80 widgets), 60 icons and 60 texts: 200 widgets.
        for (int i = 0; i < 40; ++i) {
            Vec2 pos{-520.0f + float(i % 8) * 148, 290.0f - float(i / 8) * 70};
            GameObject* b = add(p, "Button" + std::to_string(i), {0.5f, 0.5f}, pos, {140, 60});
            b->addComponent<Image>()->sprite = {i % 2 ? "ui/button_green_wide" : "ui/button_blue_wide"};
            b->addComponent<Button>();
            GameObject* l = add(b, "Label", {0.5f, 0.5f}, {}, {130, 50});
            auto* t = l->addComponent<Text>();
            t->text = "Level " + std::to_string(i + 1);
            t->fontSize = 22;
            t->alignment = 4;
        }
        static const char* lines[] = {"Xin chào", "Привет", "你好", "สวัสดี", "नमस्ते", "Größe 40"};
        for (int i = 0; i < 60; ++i) {
            Vec2 pos{-540.0f + float(i % 10) * 120, -60.0f - float(i / 10) * 45};
            GameObject* icon = add(p, "Icon" + std::to_string(i), {0.5f, 0.5f}, pos, {36, 36});
            icon->addComponent<Image>()->sprite = {i % 3 ? "icons/star_full" : "icons/coin"};
            GameObject* tx = add(p, "Text" + std::to_string(i), {0.5f, 0.5f}, pos + Vec2{58, 0}, {80, 36});
            auto* t = tx->addComponent<Text>();
            t->text = lines[i % 6];
            t->fontSize = 20;
            t->alignment = 3;
            t->wrap = false;
        }
        widgets += 200;
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, kFormat);
        sdl = SDL_CreateSoftwareRenderer(surface);
        UiSystem::of(*world).render(sdl, 1280, 720, surface);  // rasterise once
    }
    ~Scene() {
        world.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
};

// A frame where nothing moved: the layout pass finds nothing to recompute.
void BM_CanvasFrameStill(benchmark::State& state) {
    Scene s;
    UiSystem& ui = UiSystem::of(*s.world);
    for (auto _ : state) {
        ui.render(s.sdl, 1280, 720, s.surface);
        benchmark::DoNotOptimize(s.surface->pixels);
    }
    state.counters["widgets"] = double(s.widgets);
}
BENCHMARK(BM_CanvasFrameStill)->Unit(benchmark::kMillisecond);

// A frame where the panel holding every widget moves: all 200 rectangles are recomputed.
void BM_CanvasFrameMoving(benchmark::State& state) {
    Scene s;
    UiSystem& ui = UiSystem::of(*s.world);
    float x = 0;
    for (auto _ : state) {
        x = x > 10 ? 0 : x + 1;
        s.panel->setAnchoredPosition({x, 0});
        ui.render(s.sdl, 1280, 720, s.surface);
        benchmark::DoNotOptimize(s.surface->pixels);
    }
    state.counters["widgets"] = double(s.widgets);
}
BENCHMARK(BM_CanvasFrameMoving)->Unit(benchmark::kMillisecond);

// The worst case: a see-through panel blended over the whole screen.
void BM_CanvasFrameTranslucentBackdrop(benchmark::State& state) {
    Scene s("ui/panel_large");
    UiSystem& ui = UiSystem::of(*s.world);
    for (auto _ : state) {
        ui.render(s.sdl, 1280, 720, s.surface);
        benchmark::DoNotOptimize(s.surface->pixels);
    }
}
BENCHMARK(BM_CanvasFrameTranslucentBackdrop)->Unit(benchmark::kMillisecond);

// The same still frame drawn wholly through SDL's software renderer (no
// surface given to write into): what a window's renderer does in software.
void BM_CanvasFrameStillThroughSdl(benchmark::State& state) {
    Scene s;
    UiSystem& ui = UiSystem::of(*s.world);
    ui.render(s.sdl, 1280, 720);
    for (auto _ : state) {
        ui.render(s.sdl, 1280, 720);
        benchmark::DoNotOptimize(s.surface->pixels);
    }
}
BENCHMARK(BM_CanvasFrameStillThroughSdl)->Unit(benchmark::kMillisecond);

// Layout alone, every rectangle recomputed.
void BM_CanvasLayoutMoving(benchmark::State& state) {
    Scene s;
    UiSystem& ui = UiSystem::of(*s.world);
    float x = 0;
    for (auto _ : state) {
        x = x > 10 ? 0 : x + 1;
        s.panel->setAnchoredPosition({x, 0});
        ui.layout();
    }
}
BENCHMARK(BM_CanvasLayoutMoving)->Unit(benchmark::kMicrosecond);

// The reference: one copy of a 1280x720 frame.
void BM_FrameMemcpy(benchmark::State& state) {
    std::vector<std::uint32_t> a(std::size_t(1280) * 720, 0xFF204060u), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
