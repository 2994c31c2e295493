// The everyday frame of a dark level: Level40 with its full population, its sea
// and fish drawn in software at 1280x720, lit (the player's light open at 100
// degrees, the widest lit disc a lantern gives) beside the same frame unlit.
// Goal: the lit frame under 8 ms on one core. The per-sprite case lights every
// sprite on its own (what a tilted or depth-lit light still takes), for
// comparison. The HUD, drawn over the world the same way lit or not, is left
// out, but for one lit frame with it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/light/LightScript.hpp"
#include "core/MyConstan.hpp"
#include "platform/Log.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/World.hpp"

namespace gr {
namespace {

enum class Look { Unlit, Lit, LitPerSprite, LitWithHud };

std::unique_ptr<World> darkLevel(Look look) {
    Log::setQuiet(true);
    WorldConfig cfg;
    cfg.assetRoots = {GULPREEF_ASSET_DIR};
    cfg.generatedDir = GULPREEF_GENERATED_DIR;
    cfg.headless = true;
    auto w = std::make_unique<World>(cfg);
    w->renderer().init(true, 1280, 720);
    w->renderer().setDrawEveryFrame(true);  // headless frames are otherwise drawn only when read
    w->store.setInt(MyConstan::Key_TypeController, 1);
    if (!w->loadSceneNow("Level40")) return nullptr;
    // Every slot filled (one fish per slot every 0.1 s) and the fish in view.
    for (int i = 0; i < 60 * 8; ++i) w->step(1.0f / 60);
    w->time.timeScale = 0;
    GameObject* lp = w->find("lightPlayer");
    if (!lp) return nullptr;
    if (auto* ls = lp->getComponent<LightScript>()) ls->spotAngle = 100;
    auto* light = lp->getComponent<Light>();
    light->spotAngle = 100;
    if (look == Look::LitPerSprite) light->flat = false;  // lit at each sprite's own depth
    if (look == Look::Unlit) {
        light->setEnabled(false);
        for (SpriteRenderer* r : w->findObjectsOfType<SpriteRenderer>(true))
            if (r->material.name == "Materials/SpriteLit") r->material.name.clear();
    }
    if (look != Look::LitWithHud)
        if (GameObject* canvas = w->find("Canvas")) canvas->setActive(false);
    w->renderer().render();
    return w;
}

void frame(benchmark::State& state, Look look) {
    auto w = darkLevel(look);
    if (!w) {
        state.SkipWithError("no Level40 with its light");
        return;
    }
    Renderer& r = w->renderer();
    for (auto _ : state) r.render();
    state.counters["drawn"] = r.stats().drawn;
    state.counters["Mpx"] = double(r.stats().pixels) / 1e6;
}

void BM_Level40UnlitFrame(benchmark::State& state) { frame(state, Look::Unlit); }
void BM_Level40LitFrame(benchmark::State& state) { frame(state, Look::Lit); }
void BM_Level40LitPerSpriteFrame(benchmark::State& state) { frame(state, Look::LitPerSprite); }
BENCHMARK(BM_Level40UnlitFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level40LitFrame)->Unit(benchmark::kMillisecond);
void BM_Level40LitFrameWithHud(benchmark::State& state) { frame(state, Look::LitWithHud); }
BENCHMARK(BM_Level40LitPerSpriteFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level40LitFrameWithHud)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gr

BENCHMARK_MAIN();
