// The 60-second coin run of tests/data/tank/tank_collect_coins.txt, replayed into the
// input queue frame by frame as the program does: one fish of every kind, every coin
// tapped, and the balance the shop's prices predict. (scripts/tank-coins runs the
// same script through the program itself.)
#include <gtest/gtest.h>

#include "TankFixture.hpp"
#include "platform/input/InputScript.hpp"

namespace gr::test {
namespace {

TEST(TankCoinRun, EveryCoinOfEveryKindTappedInSixtySecondsAddsUp) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.load(std::string(GULPREEF_TEST_DATA) + "/tank/tank_collect_coins.txt", error)) << error;

    TankScene s;
    std::vector<std::pair<std::string, int>> all;
    int predicted = 600;
    for (const TankKind& k : tankKinds()) {
        all.push_back({k.picture, 1});
        predicted += k.basePrice * ItemFish_Tank::priceFactor / 100;
    }
    EXPECT_EQ(predicted, 600 + 338);
    s.prepare(600, all);
    ASSERT_TRUE(s.enter());
    for (int f = 0; f < 60 * 60; ++f) {
        script.feed(s.world().time.unscaledTime() + 1.0 / 60.0, s.world().input);
        s.h.frame();
    }
    EXPECT_EQ(s.coins(), predicted);
    EXPECT_TRUE(s.coinsInTank().empty()) << "a coin was left lying";
    EXPECT_EQ(s.fish().size(), 10u) << "no fish was sold on the way";
    for (const TankKind& k : tankKinds()) EXPECT_EQ(s.count(k.picture), 1) << k.picture;
}

}  // namespace
}  // namespace gr::test
