// Level spawners: one fish per slot per tick up to the caps, replacements, pauses.
#include <array>
#include <string>

#include "CoreFixture.hpp"
#include "content/AddFishLevel1.hpp"
#include "content/FishSlotsSpawner.hpp"

namespace gr::test {
namespace {

// Checks how level spawners fill a scene: in core/Spawn, ticks 0.1 s apart add fish until the
// slots reach their caps, and in core/WideScale fish are added by hand to compare their size with
// their prefab's. The spawning tests look mainly at the world, counting objects tagged fish by
// exact name, so the counts are those of fish really present. Time moves only through the harness,
// which makes the ticks predictable.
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
    // By now about 0.7 s have passed, enough for more ticks than the largest cap, so the counts
    // have settled at 3, 2, 0 and 1.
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
        // The fourth character of the name is the expected level: 1002 gives '2' - '0', so level
        // 2.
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
    // Stops after one tick, with 3 fish of the 6 the caps allow; a full scene could not show
    // growth after the pause.
    h.seconds(0.15);
    int n = int(h.world().findAllWithTag("fish").size());
    h.world().time.timeScale = 0;
    h.seconds(2);
    EXPECT_EQ(int(h.world().findAllWithTag("fish").size()), n);
    h.world().time.timeScale = 1;
    h.seconds(0.1);
    EXPECT_GT(int(h.world().findAllWithTag("fish").size()), n);
}


// The big slots of the wide spawners are drawn larger (or smaller) by `myScale`;
// --check-data reads the same factor to judge how big each fish looks.
TEST(Spawner, WideSpawnersScaleTheirBigSlots) {
    struct Case {
        const char* spawner;
        int level;
        std::array<float, 5> factor;  // slots 1–5
    };
    const Case cases[] = {
        {"Wide10", 19, {1, 1, 1, 1.5f, 1.5f}},    // slot 3 keeps its size in its own levels
        {"Wide10", 12, {1, 1, 1.5f, 1.5f, 1.5f}},
        {"Wide14", 27, {1, 1, 1.5f, 1.5f, 1.5f}},
        {"Wide14", 19, {1, 1, 1, 1.5f, 1.5f}},
        {"Wide16", 31, {1, 1, 1.5f, 1.5f, 1.5f}},
    };
    Harness h;
    ASSERT_TRUE(h.load("core/WideScale"));
    h.frames(1);
    auto* gm = GameManager::find(h.world());
    ASSERT_NE(gm, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.spawner) + " in level " + std::to_string(c.level));
        // The scene is loaded once, so the level is changed in place and the spawner has to follow
        // it: Wide10 gives slot 3 a factor of 1 in level 19 and 1.5 in level 12.
        gm->level = c.level;
        FishSlotsSpawner* s = nullptr;
        for (auto& comp : h.find(c.spawner)->components())
            if (auto* f = dynamic_cast<FishSlotsSpawner*>(comp.get())) s = f;
        ASSERT_NE(s, nullptr);
        for (int slot = 1; slot <= 5; ++slot) {
            // Slots count from 1 but the prefab array from 0. Dividing by the prefab's own scale
            // leaves the factor alone: a prefab at 0.4 whose clone is at 0.6 gives 1.5.
            const float base = s->fishPrefab[slot - 1]->transform().localScale().x;
            GameObject* clone = s->addFish(slot, 0);
            ASSERT_NE(clone, nullptr);
            EXPECT_FLOAT_EQ(clone->transform().localScale().x / base, c.factor[slot - 1]) << "slot " << slot;
            EXPECT_FLOAT_EQ(s->slotScale(slot), c.factor[slot - 1]) << "slot " << slot;
            h.world().destroyImmediate(clone);
        }
    }
}

}  // namespace
}  // namespace gr::test
