// Layout and rendering of a screenful of short labels in the game's scripts.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/text/TextEngine.hpp"

namespace {

// Times text layout and rendering over 200 short labels in many scripts, and over one very long
// word. The labels and their styles depend only on the index, so each pass asks for exactly the
// same work. BM_RenderUncached and BM_RenderCached differ in the cache limits and in an untimed
// first pass, so comparing them shows what the cache saves.
std::vector<std::string> labels() {
    const char* words[] = {
        "Play",       "Chơi lại",  "Настройки", "继续",      "ショップ", "설정",
        "ร้านค้า",    "खेलें",     "Größe",     "Mağaza",    "Cửa hàng", "もう一度",
        "เล่นอีกครั้ง", "सेटिंग्स",  "Magasin",   "Tienda",    "商店",     "다시 하기",
    };
    std::vector<std::string> out;
    // The number makes every label distinct, even where a word comes round again: 0 gives "Play 0"
    // and 18 gives "Play 666".
    for (int i = 0; i < 200; ++i)
        out.push_back(std::string(words[i % std::size(words)]) + " " + std::to_string(i * 37));
    return out;
}

// Sizes cycle through 22, 28 and 34, and the whole pattern repeats every 12 labels. Label 4 gets
// size 28, bold, with an outline of 2; outlined labels are always bold too.
gr::TextStyle labelStyle(int i) {
    gr::TextStyle s;
    s.size = 22 + (i % 3) * 6;
    s.bold = i % 2 == 0;
    s.outline = i % 4 == 0 ? 2 : 0;
    s.width = 160;
    s.align = gr::HAlign::Center;
    return s;
}

void BM_LayoutOnly(benchmark::State& state) {
    gr::TextEngine engine;
    const auto texts = labels();
    for (auto _ : state)
        for (std::size_t i = 0; i < texts.size(); ++i)
            benchmark::DoNotOptimize(engine.layout(texts[i], labelStyle(static_cast<int>(i))));
    // Counts labels, 200 per iteration, so the report gives labels per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
    engine.shutdown();
}

void BM_RenderUncached(benchmark::State& state) {
    gr::TextEngine engine;
    // Both limits are zero, so that repeated labels are rendered anew and not taken from an
    // earlier pass.
    engine.setCacheLimits(0, 0);
    const auto texts = labels();
    for (auto _ : state)
        for (std::size_t i = 0; i < texts.size(); ++i)
            benchmark::DoNotOptimize(engine.render(texts[i], labelStyle(static_cast<int>(i))));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
    engine.shutdown();
}

void BM_RenderCached(benchmark::State& state) {
    gr::TextEngine engine;
    const auto texts = labels();
    // Fills the cache before timing, with the same texts and styles as the loop below.
    for (std::size_t i = 0; i < texts.size(); ++i) engine.render(texts[i], labelStyle(static_cast<int>(i)));
    for (auto _ : state)
        for (std::size_t i = 0; i < texts.size(); ++i)
            benchmark::DoNotOptimize(engine.render(texts[i], labelStyle(static_cast<int>(i))));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
    engine.shutdown();
}

// A label of one 40,000-letter word in a 300-pixel box: cut into a few
// thousand lines, once per frame, 60 frames.
void BM_LongWordLabel60Frames(benchmark::State& state) {
    gr::TextEngine engine;
    engine.setCacheLimits(0, 0);
    const std::string word(40000, 'w');
    gr::TextStyle s;
    s.size = 24;
    s.width = 300;
    s.height = 200;
    for (auto _ : state)
        for (int frame = 0; frame < 60; ++frame) benchmark::DoNotOptimize(engine.render(word, s));
    engine.shutdown();
}

BENCHMARK(BM_LayoutOnly)->Unit(benchmark::kMillisecond);
// One iteration already renders 60 frames, so the reported time must be divided by 60 to get the
// cost of one.
BENCHMARK(BM_LongWordLabel60Frames)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RenderUncached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderCached)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
