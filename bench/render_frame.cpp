// One software-rendered 1280x720 frame of a busy ocean level: a background,
// 300 fish sprites (some mirrored, some tilted), 50 lines and 500 particles.
// Goal: under 8 ms per frame on one core.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/MyConstan.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/Log.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/World.hpp"
#include "platform/ui/Canvas.hpp"

namespace {

using namespace gr;

// Measures the software renderer on a synthetic crowd, on a real level, and against a plain memory
// copy. Scene builds its world by hand: it sets up the renderer, places all objects, then takes
// one step, so the timed loops start from a world that is already running. renderFrame draws that
// frozen picture again and again, while BM_WorldStep sets time going and times the whole step.
// BM_LevelPicture loads a level from the assets instead, and takes its frame size from the
// benchmark arguments, as BM_FrameMemcpy does.
struct Scene {
    std::unique_ptr<World> world;

    // dark puts the lit material on the background, fish and lines, and adds the light at the end.
    // It never changes how many numbers are taken from the seeded generator, so the lit and unlit
    // scenes place the same objects at the same positions and their times can be compared.
    explicit Scene(bool dark) {
        Log::setQuiet(true);
        WorldConfig cfg;
        cfg.assetRoots = {GULPREEF_ASSET_DIR};
        cfg.headless = true;
        world = std::make_unique<World>(cfg);
        World& w = *world;
        w.renderer().init(true, 1280, 720);
        w.renderer().setDrawEveryFrame(true);  // headless frames are otherwise drawn only when read
        w.time.timeScale = 0;  // the picture only: nothing moves between frames
        std::string look = dark ? "Materials/SpriteLit" : "";

        GameObject* cam = w.createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 0, -10});
        cam->addComponent<Camera>()->orthographicSize = 5;

        GameObject* bg = w.createObject("Background");
        bg->transform().setPosition({0, -0.3f, 8});
        bg->transform().setLocalScale({1.15f, 1.15f, 1});
        auto* bgr = bg->addComponent<SpriteRenderer>();
        bgr->sprite.name = "backgrounds/bg_4";
        bgr->material.name = look;

        // As a level mixes them: many small fish, a few big ones (sprites come at their tier's size).
        const char* fish[] = {"fish/sardine_swim_1", "fish/fry_swim_1",       "fish/chromis_swim_1",
                              "fish/damsel_swim_2",  "fish/parrot_swim_1",    "fish/butterfly_swim_1",
                              "fish/grouper_swim_1", "fish/tuna_swim_2"};
        const int weights[] = {3, 3, 3, 3, 2, 2, 1, 1};
        std::vector<int> mix;
        // Repeats each fish index by its weight, giving 18 entries. 300 fish make 16 full rounds
        // and 12 more entries, so the first four kinds get 16 * 3 + 3 = 51 fish each, the next two
        // 32 and the last two 16.
        for (int k = 0; k < 8; ++k) mix.insert(mix.end(), weights[k], k);
        Random r(7);
        for (int i = 0; i < 300; ++i) {
            GameObject* f = w.createObject("Fish" + std::to_string(i));
            int k = mix[std::size_t(i) % mix.size()];
            // Braced initialisers are evaluated left to right, so x, y and z take their random
            // numbers in a fixed order. As plain function arguments the order would be up to the
            // compiler, and the picture could differ between builds.
            f->transform().setPosition({r.range(-9.0f, 9.0f), r.range(-5.0f, 5.0f), r.range(-1.0f, 1.0f)});
            // Only every fifth fish takes a number here, 60 in all. Changing this condition shifts
            // the random sequence, and with it every later fish and line.
            float tilt = i % 5 == 0 ? r.range(-25.0f, 25.0f) : 0.0f;
            // Odd fish are mirrored by a half turn about y. Fish 15 is both mirrored and tilted,
            // fish 10 only tilted.
            f->transform().setLocalEulerAngles({0, i % 2 ? 180.0f : 0.0f, tilt});
            f->transform().setLocalScale(Vec3{1, 1, 1} * r.range(0.8f, 1.3f));
            auto* sr = f->addComponent<SpriteRenderer>();
            sr->sprite.name = fish[k];
            sr->material.name = look;
        }
        for (int i = 0; i < 50; ++i) {
            GameObject* l = w.createObject("Line" + std::to_string(i));
            auto* lr = l->addComponent<LineRenderer>();
            float y = r.range(-4.5f, 4.5f), x = r.range(-8.0f, 4.0f);
            for (int p = 0; p < 8; ++p) lr->points.push_back({x + float(p) * 0.6f, y + r.range(-0.4f, 0.4f), 0});
            lr->startWidth = 0.05f;
            lr->endWidth = 0.12f;
            lr->startColor = {1, 0.4f, 0.2f, 1};
            lr->endColor = {1, 0.85f, 0.3f, 1};
            lr->material.name = look;
        }
        const char* effects[] = {"bubbles", "confetti_rain", "star_rain", "sparkle_field", "heart_burst"};
        for (int i = 0; i < 5; ++i) {
            GameObject* p = w.createObject(std::string("Fx") + effects[i]);
            p->transform().setPosition({0, i < 2 ? -4.0f : 3.0f, -2});
            auto* ps = p->addComponent<ParticleSystem>();
            ps->effect = effects[i];
            // The particles come from the explicit emit below, after the overrides are set: 100
            // for each of five effects, which matches the cap of 100 and makes 500 in total.
            ps->playOnAwake = false;
            ps->overrides = {{"maxParticles", 100}, {"lifetime", 100}, {"shape", {{"type", "box"}, {"size", {17, 9}}}}};
            ps->emit(100);
        }
        if (dark) {
            GameObject* light = w.createObject("lightPlayer");
            // In depth the light sits between the camera at z = -10 and the fish, which lie within
            // 1 of z = 0.
            light->transform().setPosition({1, 0.5f, -5});
            auto* l = light->addComponent<Light>();
            l->spotAngle = 70;
            l->range = 24;
            l->intensity = 2;
        }
        w.step(1.0f / 60.0f);  // starts everything and fills the caches
    }
};

// The counters are read once after the loop, so they describe the last frame and are not sums over
// the iterations. As the scene is frozen, one frame stands for them all.
void renderFrame(benchmark::State& state, bool dark) {
    Scene s(dark);
    Renderer& r = s.world->renderer();
    for (auto _ : state) r.render();
    state.counters["drawn"] = r.stats().drawn;
    state.counters["Mpx"] = double(r.stats().pixels) / 1e6;
}

void BM_RenderFrame(benchmark::State& state) { renderFrame(state, false); }
void BM_RenderFrameDark(benchmark::State& state) { renderFrame(state, true); }

// The whole frame the game runs: components, particles simulating, then drawing.
void BM_WorldStep(benchmark::State& state) {
    Scene s(false);
    // Scene leaves time stopped; without this line the steps would simulate nothing. Drawing is
    // already on for every frame, so each step includes it.
    s.world->time.timeScale = 1;
    for (auto _ : state) s.world->step(1.0f / 60.0f);
}

// The world picture of a real level, as a player sees it a few seconds in (its
// user interface hidden: that is ui_canvas's), at a phone's and a wide screen's size.
void BM_LevelPicture(benchmark::State& state) {
    Log::setQuiet(true);
    WorldConfig cfg;
    cfg.assetRoots = {GULPREEF_ASSET_DIR};
    cfg.generatedDir = GULPREEF_GENERATED_DIR;
    cfg.headless = true;
    cfg.width = int(state.range(0));
    cfg.height = int(state.range(1));
    World w(cfg);
    w.renderer().init(true, cfg.width, cfg.height);
    w.renderer().setDrawEveryFrame(true);
    w.store.setInt(MyConstan::Key_TypeController, 1);
    if (!w.loadSceneNow("Level1")) {
        state.SkipWithError("no Level1");
        return;
    }
    // 120 steps of 1/60 s are two seconds of play.
    for (int i = 0; i < 120; ++i) w.step(1.0f / 60);
    // The canvases are hidden only after those steps, so the level has run with its interface
    // present.
    for (Canvas* c : w.findObjectsOfType<Canvas>()) c->gameObject()->setActive(false);
    Renderer& r = w.renderer();
    // One untimed frame, so that anything done only on the first draw without the canvases is not
    // counted.
    r.render();
    for (auto _ : state) r.render();
    state.counters["drawn"] = r.stats().drawn;
    state.counters["Mpx"] = double(r.stats().pixels) / 1e6;
}

// The reference: one copy of a frame of the same size.
void BM_FrameMemcpy(benchmark::State& state) {
    // Pixels, at 4 bytes each: 1280x720 is 921,600 pixels, or about 3.7 MB per copy.
    std::size_t n = std::size_t(state.range(0)) * std::size_t(state.range(1));
    std::vector<std::uint32_t> a(n, 0xFF204060u), b(n);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), n * 4);
        benchmark::DoNotOptimize(b.data());
        // Together with the line above, this makes the compiler treat the copied bytes as used;
        // otherwise it could drop the repeated copies.
        benchmark::ClobberMemory();
    }
}

}  // namespace

// Each pair arrives as range(0) for the width and range(1) for the height.
BENCHMARK(BM_LevelPicture)->Args({1280, 720})->Args({2400, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameMemcpy)->Args({1280, 720})->Args({2400, 1080})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrameDark)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldStep)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
