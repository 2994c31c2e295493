// The engine runtime: a busy frame, a scene load, store reads.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {
namespace {

// Times three parts of the engine core: stepping a world of 1000 objects, loading a scene from
// disk, and reading one integer from a store. Mover is the load in the first two: it shifts its
// object every frame and keeps one endless routine waiting. The frame benchmark adds it in code,
// while makeScene names it by type in the files it writes.
struct Mover : Component {
    GR_COMPONENT(Mover)
public:
    float speed = 1;
    // The name must match the "speed" key that makeScene writes.
    void fields(FieldVisitor& v) override { v("speed", speed); }
    void start() override { startRoutine("Wait", Wait()); }
    void update() override { transform().translate({speed * world().time.deltaTime(), 0, 0}); }
    Routine Wait() {
        // Never finishes. At 1/60 s per step the wait is due about every 30th frame, so on most
        // frames the routine is only pending.
        for (;;) co_await seconds(0.5f);
    }
};
GR_REGISTER_COMPONENT(Mover);

WorldConfig config(const std::string& root = {}) {
    WorldConfig c;
    if (!root.empty()) c.assetRoots = {root};
    return c;
}

void BM_FrameWith1000Objects(benchmark::State& state) {
    Log::setQuiet(true);
    World w(config());
    for (int i = 0; i < 1000; ++i) w.createObject(std::string("o").append(std::to_string(i)))->addComponent<Mover>();
    // Takes the first step, with its start() calls, out of the timing.
    w.step(1.0f / 60);
    for (auto _ : state) w.step(1.0f / 60);
}
BENCHMARK(BM_FrameWith1000Objects)->Unit(benchmark::kMicrosecond);

// Writes one parent with four children per five objects: 500 gives 100 parents and 400 children.
// The division drops any remainder, so 503 gives the same scene.
std::string makeScene(int objects) {
    auto dir = std::filesystem::temp_directory_path() / "gulpreef-bench-scene";
    std::filesystem::create_directories(dir / "scenes");
    nlohmann::json objs = nlohmann::json::array();
    for (int i = 0; i < objects / 5; ++i) {
        nlohmann::json kids = nlohmann::json::array();
        for (int k = 0; k < 4; ++k)
            kids.push_back({{"name", std::string("c").append(std::to_string(k))},
                            {"position", {k, 0, 0}},
                            {"components", {{{"type", "Mover"}, {"speed", 0.5}}}}});
        objs.push_back({{"name", "p" + std::to_string(i)},
                        {"position", {i, 1, 0}},
                        {"components", {{{"type", "Mover"}, {"speed", 2}}}},
                        {"children", kids}});
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // World reads it.
    std::ofstream(dir / "scenes" / "Big.json") << nlohmann::json{{"objects", objs}}.dump();
    std::ofstream(dir / "scenes" / "Small.json") << R"({"objects": [{"name": "x"}]})";
    std::ofstream(dir / "scenes" / "build.json") << R"({"scenes": ["Big", "Small"]})";
    return dir.string();
}

void BM_Load500ObjectScene(benchmark::State& state) {
    Log::setQuiet(true);
    World w(config(makeScene(500)));
    for (auto _ : state) {
        w.loadSceneNow("Big");
        // Going back to the small scene is untimed, so each later load of Big starts from one
        // object and not from another Big.
        state.PauseTiming();
        w.loadSceneNow("Small");
        w.step(1.0f / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Load500ObjectScene)->Unit(benchmark::kMillisecond);

void BM_1000StoreReads(benchmark::State& state) {
    Store s;
    // Filler keys, so the lookup is not made in a store with a single entry.
    for (int i = 0; i < 100; ++i) s.setInt("key" + std::to_string(i), i);
    s.setInt("typeControler", 1);
    int sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) sum += s.getInt("typeControler");
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_1000StoreReads)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gr

BENCHMARK_MAIN();
