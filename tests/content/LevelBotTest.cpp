// The play-test bot plays every ocean level with seed 1 and must win within five
// minutes of game time. One case per level, so ctest runs them side by side.
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.hpp"
#include "core/HealthScript.hpp"
#include "core/MyConstan.hpp"
#include "core/PlaytestBot.hpp"
#include "support/Harness.hpp"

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


// The bot reads the level's own verdict: a level that ends with lives left was won,
// also when a bite during the mermaid's swim set the score back below the target.
TEST(LevelBotVerdict, EndWithLivesLeftIsAWin) {
    struct Case {
        int lives, score;
        bool won;
    };
    for (const Case c : {Case{3, 600, true}, Case{2, 400, true}, Case{0, 600, false}}) {
        SCOPED_TRACE("lives " + std::to_string(c.lives) + ", score " + std::to_string(c.score));
        Harness h;
        ASSERT_TRUE(h.load("core/Arena"));
        h.frames(2);
        GameManager* gm = GameManager::find(h.world());
        auto* p = h.world().findWithTag(MyConstan::TagPlayer)->getComponent<HealthScript>();
        ASSERT_TRUE(gm && p);
        PlaytestBot bot(h.world());
        ASSERT_TRUE(bot.beforeFrame());
        p->lifes = c.lives;
        p->scores = c.score;
        gm->endGame = c.lives > 0;
        EXPECT_FALSE(bot.beforeFrame());
        EXPECT_TRUE(bot.result().ended);
        EXPECT_EQ(bot.result().won, c.won);
    }
}

}  // namespace
}  // namespace gr::test
