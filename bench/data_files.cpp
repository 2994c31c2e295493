// Long data files: a translation file of 200,000 keys, a particle effect with a
// 10^6-point curve (refused by its size), an input script with a long drag.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/i18n/TranslationFile.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/Log.hpp"
#include "platform/render/ParticleEffect.hpp"

namespace gr {
namespace {

// Times three parsers on long input. The translation text and the curve are built once per run,
// ahead of the timed loop, and the drag script is a literal, so no disk access is measured. Each
// pass parses into new objects, so no result carries over to the next.
std::string translationText(int keys) {
    std::string s = "{";
    // The comma leads each entry but the first: two keys give {"k0":"text 0","k1":"text 1"}, and
    // zero keys give {}.
    for (int i = 0; i < keys; ++i) s += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":\"text " + std::to_string(i) + "\"";
    return s + "}";
}

void BM_TranslationFile(benchmark::State& state) {
    std::string text = translationText(int(state.range(0)));
    for (auto _ : state) {
        // Reading uses up a stream, so each pass needs its own.
        std::istringstream in(text);
        auto t = readTranslationTable(in, "bench.json");
        benchmark::DoNotOptimize(t);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TranslationFile)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_LongCurve(benchmark::State& state) {
    nlohmann::json keys = nlohmann::json::array();
    // Positions stay below 1: with 200 points the last is 199/200 = 0.995.
    for (int i = 0; i < state.range(0); ++i) keys.push_back({double(i) / double(state.range(0)), 1.0});
    nlohmann::json effect = {{"sizeOverLife", keys}};
    for (auto _ : state) {
        ParticleEffect fx;
        std::string err;
        benchmark::DoNotOptimize(parseParticleEffect(effect, fx, err));
    }
}
BENCHMARK(BM_LongCurve)->Arg(200)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_LongDrag(benchmark::State& state) {
    for (auto _ : state) {
        InputScript s;
        std::string err;
        benchmark::DoNotOptimize(s.parse("0 drag 0 0 100 100 1000000\n", err));
    }
}
BENCHMARK(BM_LongDrag);

}  // namespace
}  // namespace gr

BENCHMARK_MAIN();
