// One frame (updates and physics, no drawing) of the fullest ocean level, of a
// stress version with ten times its fish, and a bare Box2D step of the same bodies.
// The player cannot be hit and never wins, so the level stays in play: a lost
// level has no fish left to time.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <memory>

#include "content/FishSlotsSpawner.hpp"
#include "core/GameManager.hpp"
#include "core/HealthScript.hpp"
#include "core/MyConstan.hpp"
#include "platform/Log.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/World.hpp"

namespace gr {
namespace {

// Keeps the player out of harm's way and short of the winning score.
HealthScript* playerOf(World& w) {
    GameObject* p = w.findWithTag(MyConstan::TagPlayer);
    return p ? p->getComponent<HealthScript>() : nullptr;
}

void step(World& w, const Ref<HealthScript>& player) {
    if (HealthScript* h = player.get()) {
        h->timeLifeDelayNow = 1e6f;
        h->scores = 0;
    }
    w.step(1.0f / 60);
}

// Whether the level is still being played, with how many fish are alive and seen.
void inPlayCounters(benchmark::State& state, World& w) {
    int seen = 0;
    for (Rigidbody2D* rb : w.findObjectsOfType<Rigidbody2D>())
        if (auto* sr = rb->gameObject()->getComponentInChildren<SpriteRenderer>(); sr && sr->isVisible()) ++seen;
    state.counters["on_screen"] = double(seen);
    HealthScript* h = playerOf(w);
    state.counters["lives"] = h ? double(h->lifes) : -1.0;
    auto* gm = w.findObjectOfType<GameManager>();
    state.counters["ended"] = gm && gm->endGame ? 1 : 0;
}

std::unique_ptr<World> level(const std::string& scene, int capFactor) {
    Log::setQuiet(true);
    WorldConfig cfg;
    cfg.assetRoots = {GULPREEF_ASSET_DIR};
    cfg.generatedDir = GULPREEF_GENERATED_DIR;
    auto w = std::make_unique<World>(cfg);
    w->store.setInt(MyConstan::Key_TypeController, 1);
    if (!w->loadSceneNow(scene)) return nullptr;
    Ref<HealthScript> player(playerOf(*w));
    step(*w, player);
    if (capFactor > 1)
        if (auto* s = w->findObjectOfType<FishSlotsSpawner>())
            for (int i = 0; i < s->slotCount(); ++i) s->numberFish[i] *= capFactor;
    // Let the spawner fill every slot (one fish per slot every 0.1 s).
    for (int i = 0; i < 60 * 20 * capFactor / 2 + 600; ++i) step(*w, player);
    return w;
}

void frames(benchmark::State& state, int capFactor) {
    auto w = level("Level40", capFactor);
    if (!w) {
        state.SkipWithError("no Level40");
        return;
    }
    state.counters["bodies"] = double(w->findObjectsOfType<Rigidbody2D>().size());
    Ref<HealthScript> player(playerOf(*w));
    for (auto _ : state) step(*w, player);
    inPlayCounters(state, *w);
}

void BM_Level40Frame(benchmark::State& state) { frames(state, 1); }
void BM_Level40StressFrame(benchmark::State& state) { frames(state, 10); }
BENCHMARK(BM_Level40Frame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level40StressFrame)->Unit(benchmark::kMillisecond);

// Box2D alone: as many dynamic bodies, each with a body box and a mouth circle,
// moving as the fish do; one step of 0.02 s, as a frame holds about one.
void bareStep(benchmark::State& state, int capFactor) {
    auto w = level("Level40", capFactor);
    if (!w) {
        state.SkipWithError("no Level40");
        return;
    }
    b2World world(b2Vec2(0, 0));
    for (Rigidbody2D* rb : w->findObjectsOfType<Rigidbody2D>()) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        Vec3 p = rb->transform().position();
        def.position.Set(p.x, p.y);
        Vec2 v = rb->velocity();
        def.linearVelocity.Set(v.x, v.y);
        def.fixedRotation = true;
        b2Body* b = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.25f);
        b2FixtureDef f;
        f.shape = &box;
        f.isSensor = true;
        b->CreateFixture(&f);
        b2CircleShape mouth;
        mouth.m_radius = 0.15f;
        mouth.m_p.Set(0.45f, 0);
        f.shape = &mouth;
        b->CreateFixture(&f);
    }
    state.counters["bodies"] = double(world.GetBodyCount());
    for (auto _ : state) world.Step(0.02f, 8, 3);
}

void BM_Level40BareBox2DStep(benchmark::State& state) { bareStep(state, 1); }
void BM_Level40StressBareBox2DStep(benchmark::State& state) { bareStep(state, 10); }
BENCHMARK(BM_Level40BareBox2DStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level40StressBareBox2DStep)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gr

BENCHMARK_MAIN();
