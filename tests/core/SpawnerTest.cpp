// Level spawners: one fish per slot per tick up to the caps, replacements, pauses.
#include "CoreFixture.hpp"
#include "content/AddFishLevel1.hpp"

namespace gr::test {
namespace {

int live(Harness& h, const std::string& name) {
    int n = 0;
    for (GameObject* f : h.world().findAllWithTag("fish"))
        if (f->name == name) ++n;
    return n;
}

TEST(Spawner, CapsAreReachedOneFishPerSlotPerTick) {
    Harness h;
    ASSERT_TRUE(h.load("core/Spawn"));
    auto* s = h.get<AddFishLevel1>("AddFish");
    h.frames(1);
    EXPECT_EQ(live(h, "1001"), 0);
    h.seconds(0.1);  // first tick
    EXPECT_EQ(live(h, "1001"), 1);
    EXPECT_EQ(live(h, "1002"), 1);
    EXPECT_EQ(live(h, "1004"), 1);
    h.seconds(0.1);
    EXPECT_EQ(live(h, "1001"), 2);
    EXPECT_EQ(live(h, "1002"), 2);
    h.seconds(0.5);
    EXPECT_EQ(live(h, "1001"), 3);
    EXPECT_EQ(live(h, "1002"), 2);
    EXPECT_EQ(live(h, "1003"), 0);  // cap 0: never
    EXPECT_EQ(live(h, "1004"), 1);
    EXPECT_EQ(s->numberFishCurnet[0], 3);
    EXPECT_EQ(s->maxScoreFishPlayer, 600);  // the doubled target, copied at every tick
    for (GameObject* f : h.world().findAllWithTag("fish")) {
        float x = f->transform().position().x;
        EXPECT_TRUE(std::fabs(std::fabs(x) - 15) < 3) << x;  // from the far left or right, then roaming
        int level = f->getComponent<HealthScript>()->level;
        EXPECT_EQ(level, f->name[3] - '0');
    }
}

TEST(Spawner, ADeadFishIsReplacedAtTheNextTick) {
    Harness h;
    ASSERT_TRUE(h.load("core/Spawn"));
    h.seconds(1);
    GameObject* victim = nullptr;
    for (GameObject* f : h.world().findAllWithTag("fish"))
        if (f->name == "1001") victim = f;
    ASSERT_NE(victim, nullptr);
    victim->getComponent<HealthScript>()->checkDeleteFish(victim);
    h.world().destroyImmediate(victim);
    EXPECT_EQ(live(h, "1001"), 2);
    h.seconds(0.1);
    EXPECT_EQ(live(h, "1001"), 3);
}

TEST(Spawner, TicksStandStillWhilePaused) {
    Harness h;
    ASSERT_TRUE(h.load("core/Spawn"));
    h.seconds(0.15);
    int n = int(h.world().findAllWithTag("fish").size());
    h.world().time.timeScale = 0;
    h.seconds(2);
    EXPECT_EQ(int(h.world().findAllWithTag("fish").size()), n);
    h.world().time.timeScale = 1;
    h.seconds(0.1);
    EXPECT_GT(int(h.world().findAllWithTag("fish").size()), n);
}

}  // namespace
}  // namespace gr::test
