// Levels played by the bot through the real input path: drawing a level's hint
// fills its glass before the restart countdown; a short stroke in a corner
// starts the water but fills nothing. A representative level of every idea of
// the plan runs here; the sweep of all 100 is scripts/minigame_sweep.sh.
#include <gtest/gtest.h>

#include <string>

#include "minigame/MinigameBot.hpp"

namespace gr::test {
namespace {

class Solvable : public ::testing::TestWithParam<int> {};


TEST_P(Solvable, DrawingTheHintFillsTheGlassInTime) {
    const std::string level = std::to_string(GetParam());
    MinigameResult r = MinigameBot::play(level, MinigameBot::Stroke::Hint, 14, 1, true);
    EXPECT_TRUE(r.filled) << r.line();
    EXPECT_FALSE(r.restarted) << r.line();
}

TEST_P(Solvable, AStrokeInACornerFillsNothing) {
    const std::string level = std::to_string(GetParam());
    MinigameResult r = MinigameBot::play(level, MinigameBot::Stroke::Corner, 14, 1, true);
    EXPECT_FALSE(r.filled) << r.line();
    EXPECT_TRUE(r.restarted) << "the countdown restarts the level: " << r.line();
}

INSTANTIATE_TEST_SUITE_P(Minigame, Solvable, ::testing::Values(1, 12, 23, 34, 45, 56, 67, 78, 89, 100),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace gr::test
