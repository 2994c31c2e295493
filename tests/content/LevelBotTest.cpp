// The play-test bot plays every ocean level with seed 1 and must win within five
// minutes of game time. One case per level, so ctest runs them side by side.
#include <gtest/gtest.h>

#include <string>

#include "core/PlaytestBot.hpp"

namespace gr::test {
namespace {

class LevelBot : public ::testing::TestWithParam<int> {};

TEST_P(LevelBot, WinsWithSeedOne) {
    const std::string scene = "Level" + std::to_string(GetParam());
    BotResult r = PlaytestBot::play(scene, 1, 300);
    EXPECT_TRUE(r.ended && r.won) << r.line();
    RecordProperty("result", r.line());
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelBot, ::testing::Range(1, 41),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

}  // namespace
}  // namespace gr::test
