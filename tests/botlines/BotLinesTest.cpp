// The play-test bot's result line for seeds 1-5 of every level, against the lines
// recorded in data/bot_lines.txt (written by scripts/bot-lines). The runs go
// through the game program itself, headless, where no frame is drawn unless its
// pixels are read: a difference means game state came to depend on drawing, or
// a level changed (then record the lines again).
//
// Under the sanitizers a full sweep costs many minutes, so by default only a
// spread of cases is made (see quickSelection); GULPREEF_BOT_LINES=all makes them
// all, and scripts/bot-lines --check compares them all with a release build.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Case {
    std::string scene;
    int seed = 0;
    std::string line;   // the bot's result line
    double seconds = 0;  // game time it played
};

std::vector<Case> recorded() {
    std::vector<Case> out;
    std::ifstream in(std::string(GULPREEF_TEST_DATA) + "/bot_lines.txt");
    std::string text;
    while (std::getline(in, text)) {
        if (text.empty() || text[0] == '#') continue;
        std::istringstream fields(text);
        Case c;
        fields >> c.scene >> c.seed;
        std::getline(fields >> std::ws, c.line);
        auto at = c.line.rfind("seconds ");
        if (at != std::string::npos) c.seconds = std::atof(c.line.c_str() + at + 8);
        out.push_back(c);
    }
    return out;
}

// Game seconds the quick selection may play in all: under a minute of a sanitizer build.
constexpr double kQuick = 600;

// The quick selection: each level's shortest run, the cheapest levels first, as
// long as the game time lasts (the later levels play too long for a sanitizer build).
std::vector<bool> quickSelection(const std::vector<Case>& all) {
    std::map<std::string, std::size_t> shortest;
    for (std::size_t i = 0; i < all.size(); ++i) {
        auto [it, fresh] = shortest.try_emplace(all[i].scene, i);
        if (!fresh && all[i].seconds < all[it->second].seconds) it->second = i;
    }
    std::vector<std::size_t> byTime;
    for (auto& [scene, i] : shortest) byTime.push_back(i);
    std::stable_sort(byTime.begin(), byTime.end(), [&](std::size_t a, std::size_t b) { return all[a].seconds < all[b].seconds; });
    std::vector<bool> pick(all.size(), false);
    double spent = 0;
    for (std::size_t i : byTime) {
        if (spent + all[i].seconds > kQuick) continue;
        spent += all[i].seconds;
        pick[i] = true;
    }
    return pick;
}

std::string run(const Case& c) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("gulpreef-botlines-" + c.scene + "-" + std::to_string(c.seed) + "-" +
                                                std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string cmd = std::string("\"") + GULPREEF_BINARY + "\" --headless --autoplay --scene " + c.scene + " --seed " +
                      std::to_string(c.seed) + " --data-dir \"" + dir.string() + "\" 2>/dev/null";
    std::string last, text;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) {
            text = buf;
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            if (!text.empty()) last = text;
        }
        pclose(p);
    }
    fs::remove_all(dir);
    return last;
}

class BotLines : public testing::TestWithParam<std::size_t> {
public:
    static const std::vector<Case>& cases() {
        static const std::vector<Case> all = recorded();
        return all;
    }
};

TEST(BotLinesFile, HoldsFiveSeedsOfEveryLevel) {
    const auto& all = BotLines::cases();
    ASSERT_FALSE(all.empty()) << "no lines in data/bot_lines.txt; run scripts/bot-lines";
    int levels = 0;
    for (const Case& c : all) {
        EXPECT_TRUE(c.seed >= 1 && c.seed <= 5) << c.scene << " seed " << c.seed;
        EXPECT_EQ(c.line.rfind(c.scene + " ", 0), 0u) << "not a result line of " << c.scene << ": " << c.line;
        levels += c.seed == 1;
    }
    EXPECT_EQ(all.size(), std::size_t(levels) * 5);
    for (int l = 1; l <= levels; ++l)
        EXPECT_NE(std::find_if(all.begin(), all.end(), [&](const Case& c) { return c.scene == "Level" + std::to_string(l); }),
                  all.end())
            << "Level" << l;
}

TEST_P(BotLines, SameResultLine) {
    const Case& c = cases()[GetParam()];
    EXPECT_EQ(run(c), c.line) << c.scene << " seed " << c.seed
                              << " (if the level changed on purpose, run scripts/bot-lines)";
}

// The cases made: the quick selection, or all of them with GULPREEF_BOT_LINES=all
// (run the program itself then; ctest knows the cases it listed when built).
std::vector<std::size_t> indices() {
    const char* sweep = std::getenv("GULPREEF_BOT_LINES");
    bool all = sweep && std::string(sweep) == "all";
    std::vector<bool> quick = quickSelection(BotLines::cases());
    std::vector<std::size_t> v;
    for (std::size_t i = 0; i < quick.size(); ++i)
        if (all || quick[i]) v.push_back(i);
    return v;
}

INSTANTIATE_TEST_SUITE_P(Recorded, BotLines, testing::ValuesIn(indices()), [](const auto& info) {
    const Case& c = BotLines::cases()[info.param];
    return c.scene + "_seed" + std::to_string(c.seed);
});

}  // namespace
