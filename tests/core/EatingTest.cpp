// Who eats whom, scores, lives, invulnerability, bombs and growth.
#include "CoreFixture.hpp"
#include "content/AddFishLevel1.hpp"
#include "content/AddFishLevel10.hpp"
#include "core/FishScript.hpp"
#include "core/PopUpFishAbleEat.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/Device.hpp"

namespace gr::test {
namespace {

using Eating = Arena;

// Fish are placed by hand in a small arena so that one body lies under another's mouth, a few
// frames run, and the outcome is read from the player's score, lives and level. A handle kept on a
// fish or bomb turns false once the object is destroyed, which is how the tests tell eaten from
// left alone. Larger level wins, a meal pays ten points per level, and growth and life loss both
// depend on where the score stands against the target of 600. The last fixture repeats the growth
// check with another spawner.
TEST_F(Eating, StrictlySmallerIsEatenEqualOnlySnaps) {
    struct Case {
        int fishLevel;
        bool eaten;
    };
    // The player starts at level 2, so the three cases are one below, equal and one above.
    for (Case c : {Case{1, true}, Case{2, false}, Case{3, false}}) {
        Ref<GameObject> f(fish(underMouth(), c.fishLevel));
        int before = player->scores;
        settle();
        h.seconds(0.2);
        EXPECT_EQ(!f, c.eaten) << "level " << c.fishLevel;
        EXPECT_EQ(player->scores - before, c.eaten ? c.fishLevel * 10 : 0);
        // A survivor would still lie under the mouth when the next case places its fish.
        if (f) h.world().destroyImmediate(f.get());
        h.frame();
    }
    EXPECT_EQ(player->lifes, 3);
}

TEST_F(Eating, AMealShowsALabelAndTellsTheSlotItsFishDied) {
    auto* spawner = h.get<AddFishLevel1>("AddFish");
    spawner->numberFishCurnet[0] = 4;
    // The name ties a fish to its counter: "1001" lowers entry 0 here, and "1002" lowers entry 1
    // in the two-biter test.
    fish(underMouth(), 1, "1001");
    settle();
    EXPECT_EQ(player->scores, 10);
    EXPECT_EQ(spawner->numberFishCurnet[0], 3);
    GameObject* label = h.world().find("ScoreLabel(Clone)");
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->transform().position().z, -2, 1e-5);
    // A fish with another name changes no counter.
    fish(underMouth(), 1, "stray");
    settle();
    EXPECT_EQ(spawner->numberFishCurnet[0], 3);
}

TEST_F(Eating, TwoBitersInOneFrameRemoveAFishOnceAndCountItOnce) {
    auto* spawner = h.get<AddFishLevel1>("AddFish");
    spawner->numberFishCurnet[1] = 2;
    // A bigger computer fish bites the same small fish from the other side.
    GameObject* big = fish({1.6f, 0, 0}, 3, "big");
    big->transform().rotate({0, 180, 0});  // facing left: its mouth at x = 1.25
    // The small fish at 0.95 lies between the player's mouth at 0.45 and the big one's at 1.25, so
    // both reach it at once.
    Ref<GameObject> small(fish({0.95f, 0, 0}, 1, "1002"));
    settle();
    h.seconds(0.2);
    EXPECT_FALSE(small);
    // Counting the death twice would leave 0 here.
    EXPECT_EQ(spawner->numberFishCurnet[1], 1);
    EXPECT_EQ(player->scores, 10);  // scored once
}

TEST_F(Eating, SpinesOutCostTheMealsPointsAndTheFishStillGoes) {
    player->scores = 100;
    GameObject* spiny = fish(underMouth(), 1, "1001");
    spiny->getComponent<HealthScript>()->isCaGai = true;
    Ref<GameObject> ref(spiny);
    settle();
    h.seconds(0.2);
    // The level 1 meal is worth 10, taken off instead of added: 100 becomes 90.
    EXPECT_EQ(player->scores, 90);
    EXPECT_FALSE(ref);
}

struct Setback {
    int score, after;
};
class LifeLoss : public Arena, public ::testing::WithParamInterface<Setback> {};

// A lost life puts the score back to the start of the stage it is in, not to zero: 350 falls to
// 200. The player starts away from the centre so that the move back shows.
TEST_P(LifeLoss, MovesThePlayerToTheCentreAndSetsBackItsScore) {
    // T = 600: the stages start at 0, 200 and 400.
    player->gameObject()->transform().setPosition({2, 1, -1});
    player->scores = GetParam().score;
    h.frame();
    // The biter sits 0.7 to the left of the player, the same offset as bitingPlayer(), and its
    // level 5 beats the player's 2.
    fish({2 - 0.7f, 1, 0}, 5);
    settle();
    EXPECT_EQ(player->lifes, 2);
    EXPECT_EQ(player->scores, GetParam().after);
    Vec3 p = player->gameObject()->transform().position();
    EXPECT_NEAR(p.x, 0, 0.05);
    EXPECT_NEAR(p.y, 0, 0.05);
    EXPECT_NEAR(p.z, -1, 1e-5);
    EXPECT_EQ(player->timeLifeDelayNow, player->timeLifeDelay);
}
// The edge belongs to the upper stage, so 200 stays 200. A score past the target, such as 700,
// still counts as the last stage and falls to 400.
INSTANTIATE_TEST_SUITE_P(Stages, LifeLoss,
                         ::testing::Values(Setback{150, 0}, Setback{200, 200}, Setback{350, 200}, Setback{450, 400},
                                           Setback{700, 400}));

TEST_F(Eating, InvulnerabilityShieldsThePlayerForItsDelay) {
    // The count is static and may already hold vibrations from earlier tests, so only its rise is
    // checked.
    int vibrations = Device::vibrationCount();
    fish(bitingPlayer(), 5, "biter");
    settle();
    ASSERT_EQ(player->lifes, 2);
    EXPECT_GT(Device::vibrationCount(), vibrations);
    // Still touching it, and others come: nothing happens while protected.
    fish(bitingPlayer(), 5);
    h.seconds(1.0);
    EXPECT_EQ(player->lifes, 2);
    // The countdown ticks once a second: after about timeLifeDelay seconds it is over.
    h.seconds(2.5);
    EXPECT_LE(player->timeLifeDelayNow, 0);
    GameObject* late = fish({-0.6f, 0.1f, 0}, 5);
    settle();
    EXPECT_EQ(player->lifes, 1);
    (void)late;
}

TEST_F(Eating, ABombCostsALifeUnlessProtectedAndGoes) {
    // The bomb is a trigger circle from x = -0.1 to 0.5, overlapping the player at the centre. The
    // returned handle shows whether it was used up.
    auto bomb = [&] {
        GameObject* b = h.world().createObject("Mine");
        b->setTag("bomb");
        b->transform().setPosition({0.2f, 0, 0});
        auto* c = b->addComponent<CircleCollider2D>();
        c->isTrigger = true;
        c->radius = 0.3f;
        return Ref<GameObject>(b);
    };
    Ref<GameObject> first = bomb();
    settle();
    EXPECT_EQ(player->lifes, 2);
    EXPECT_FALSE(first);
    Ref<GameObject> second = bomb();  // during the protection: the bomb stays
    settle();
    EXPECT_EQ(player->lifes, 2);
    EXPECT_TRUE(second);
}

TEST_F(Eating, GrowthStepsAtStrictThresholdsOneStepPerMeal) {
    // T = 600, L3 = 3, L4 = 5: first step above 200, second above 400.
    player->scores = 190;
    fish(underMouth(), 1);  // 200: exactly a third, no growth
    settle();
    EXPECT_EQ(player->scores, 200);
    EXPECT_EQ(player->level, 2);
    // This meal takes the score from 200 to 210, the first value past the strict threshold.
    fish(underMouth(), 1);
    settle();
    EXPECT_EQ(player->level, 4);  // L3 + 1
    EXPECT_NEAR(player->gameObject()->transform().localScale().x, 1.3f, 1e-4);
    auto* hint = h.get<PopUpFishAbleEat>("popUpFishEatAble");
    EXPECT_EQ(hint->levelFish, 1);
    EXPECT_TRUE(h.find("popUpFishEatAble/g2") != nullptr);

    player->scores = 900;  // far past both: still one step per meal
    // Back at level 2 with 900 points, both steps are due at once. The first meal gives only level
    // 4 and the second level 6, so a step is never skipped.
    player->level = 2;
    fish(underMouth(), 1);
    settle();
    EXPECT_EQ(player->level, 4);
    fish(underMouth(), 1);
    settle();
    EXPECT_EQ(player->level, 6);  // L4 + 1
    EXPECT_NEAR(player->gameObject()->transform().localScale().x, 1.6f, 1e-4);
}

TEST_F(Eating, NothingCountsInTheTankOrAfterTheEnd) {
    gm->endGame = true;
    Ref<GameObject> f(fish(underMouth(), 1));
    settle();
    EXPECT_TRUE(f);
    gm->endGame = false;
    gm->isInTank = true;
    // No frame runs between clearing endGame and removing this fish, so it cannot be eaten in
    // between.
    h.world().destroyImmediate(f.get());
    Ref<GameObject> g(fish(bitingPlayer(), 5));
    settle();
    EXPECT_EQ(player->lifes, 3);
}

class Level23 : public Arena {
protected:
    // The test builds its own harness for each level, so the arena is not loaded and the inherited
    // gm and player stay null.
    void SetUp() override {}
};

TEST_F(Level23, SecondStepKeepsTheFirstScaleButRaisesTheLevel) {
    for (int level : {23, 24, 25}) {
        Harness hh;
        hh.store().setInt(MyConstan::Key_SoundFx, 1);
        ASSERT_TRUE(hh.load("core/Arena"));
        GameObject* add = hh.find("AddFish");
        // The spawner is swapped before the first frame, so only the new one gets to start and
        // publish its thresholds.
        hh.world().destroyImmediate(add->getComponent<AddFishLevel1>());
        auto* s10 = add->addComponent<AddFishLevel10>();
        s10->scoreFish = {1, 2, 3, 5, 6};
        hh.seconds(0.15);
        auto* g = GameManager::find(hh.world());
        g->level = level;
        auto* p = hh.world().findWithTag("Player")->getComponent<HealthScript>();
        s10->maxScoreFishPlayer = g->maxScores;
        p->level = 4;  // past the first step
        // The meal makes 510, above the second threshold of 400, and with level 4 already set only
        // the second step is left to take.
        p->scores = 500;
        GameObject* f = hh.world().instantiate(hh.world().loadResource("core/Fish"), underMouth());
        f->getComponent<HealthScript>()->level = 1;
        hh.frames(3);
        EXPECT_EQ(p->level, 6) << level;
        // Levels 23 and 24 keep the first step's 1.3 and level 25 gets the usual 1.6, so the
        // exception ends at 24.
        float expected = level == 25 ? 1.6f : 1.3f;
        EXPECT_NEAR(p->gameObject()->transform().localScale().x, expected, 1e-4) << level;
    }
}

}  // namespace
}  // namespace gr::test
