// The items and creatures of the ocean levels, played in a quiet sea: the item
// timers, what each pick-up does to the player and the fish, and the creatures'
// rhythms and contacts.
#include <gtest/gtest.h>

#include <string>

#include "content/creatures/AddSuaScript.hpp"
#include "content/creatures/CaGai.hpp"
#include "content/creatures/CaMapScript.hpp"
#include "content/creatures/NgocScript.hpp"
#include "content/creatures/SuaScript.hpp"
#include "content/creatures/TraiNewScript.hpp"
#include "content/creatures/TraiScript.hpp"
#include "content/items/AddFishAddLifes.hpp"
#include "content/items/AddItemSpeed.hpp"
#include "content/items/AddItems.hpp"
#include "content/creatures/AddSaoBienScript.hpp"
#include "content/items/FishAddLife.hpp"
#include "content/items/SlowItem.hpp"
#include "content/BombMove.hpp"
#include "core/FishScript.hpp"
#include "core/GameManager.hpp"
#include "core/HealthScript.hpp"
#include "core/PlayerFishBase.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

class Sea : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.load("content/Sea"));
        h.seconds(0.3);  // the spawner has copied the target
        player = h.find("Player");
        ASSERT_TRUE(player);
        health = player->getComponent<HealthScript>();
        ASSERT_TRUE(health);
    }
    GameObject* spawn(const std::string& resource, Vec3 at) {
        return h.world().instantiate(h.world().loadResource(resource), at);
    }
    Vec3 mouth() { return player->transform().find("dau")->position(); }
    // Puts the player's mouth on an object and lets the contact happen.
    void bite(GameObject* g) {
        g->transform().setPosition(mouth());
        h.frames(3);
    }
    // Live root objects of that name (clones are roots).
    int count(const std::string& name) {
        int n = 0;
        for (GameObject* g : h.world().roots())
            if (g->name == name && !g->isDestroyed()) ++n;
        return n;
    }

    Harness h;
    GameObject* player = nullptr;
    HealthScript* health = nullptr;
};

// ---------------------------------------------------------------- item timers

// Each kind with count n and interval d comes at (1 + d), 2(1 + d), ... and then stops;
// a kind without a template never starts, one with count 0 releases nothing.
TEST_F(Sea, ItemTimersReleaseEachKindOnItsOwnInterval) {
    GameObject* holder = h.world().createObject("Timers");
    auto* t = holder->addComponent<AddItems>();
    t->prefabSlowItem = h.world().loadResource("Items/SlowItem");
    t->numberSlowItem = 3;
    t->timeDelayAddSlowItem = 2;  // at 3, 6, 9 s
    t->prefabBombItem = h.world().loadResource("Items/BombItem");
    t->numberBombItem = 0;
    t->number1UpItem = 5;  // no template: never
    struct Step {
        double at;
        int slow;
    };
    double now = 0;
    for (Step s : {Step{2.9, 0}, Step{3.1, 1}, Step{5.9, 1}, Step{6.1, 2}, Step{9.1, 3}, Step{14, 3}}) {
        h.seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(count("SlowItem(Clone)"), s.slow) << "at " << s.at << " s";
    }
    EXPECT_EQ(count("BombItem(Clone)"), 0);
    EXPECT_EQ(count("OneUpItem(Clone)"), 0);
    EXPECT_EQ(t->numberSlowItem, 0);
    EXPECT_EQ(t->number1UpItem, 5);
}

// In a dark level every timer gives its clones the level's light material.
TEST_F(Sea, DarkLevelTimersGiveTheirClonesTheLightMaterial) {
    const MaterialRef lit{"Materials/SpriteLit"};
    auto* speed = h.world().createObject("Speed")->addComponent<AddItemSpeed>();
    speed->itemSpeedPrefab = h.world().loadResource("Items/SpeedItem");
    auto* life = h.world().createObject("Life")->addComponent<AddFishAddLifes>();
    life->itemFishAddLifePrefab = h.world().loadResource("Items/LifeItem");
    auto* star = h.world().createObject("Star")->addComponent<AddSaoBienScript>();
    star->saoBienPrefab = h.world().loadResource("Creatures/Starfish");
    for (RisingDropTimer* t : std::initializer_list<RisingDropTimer*>{speed, life, star}) {
        t->timeDelayAdd = 0.1f;
        t->isBongToi = true;
        t->lightMaterial = lit;
    }
    auto* sua = h.world().createObject("Sua")->addComponent<AddSuaScript>();
    sua->suaPrefab = h.world().loadResource("Creatures/Jellyfish");
    sua->timeDelay = 0.1f;
    sua->isBongToi = true;
    sua->lightMaterial = lit;
    auto* items = h.world().createObject("Items")->addComponent<AddItems>();
    items->prefabBombItem = h.world().loadResource("Items/BombItem");
    items->numberBombItem = 1;
    items->timeDelayAddBombItem = 0.1f;
    items->lightMaterial = lit;
    h.seconds(1.5);
    for (const char* name : {"SpeedItem(Clone)", "LifeItem(Clone)", "Starfish(Clone)", "Jellyfish(Clone)", "BombItem(Clone)"}) {
        SCOPED_TRACE(name);
        GameObject* clone = nullptr;
        for (GameObject* g : h.world().roots())
            if (g->name == name && !g->isDestroyed()) clone = g;
        ASSERT_TRUE(clone);
        EXPECT_EQ(clone->getComponent<SpriteRenderer>()->material, lit);
    }
}

// ---------------------------------------------------------------- pick-ups

TEST_F(Sea, SecondSpeedItemScoresButLeavesTheBoostEndAlone) {
    auto* control = player->getComponent<PlayerFishBase>();
    ASSERT_TRUE(control);
    const float base = control->speed;
    bite(spawn("Items/SpeedItem", {0, -6, -2}));
    ASSERT_TRUE(control->isUpSpeed);
    EXPECT_FLOAT_EQ(control->speed, base * 1.5f);
    EXPECT_EQ(health->scores, 50);
    h.seconds(2);
    const float left = control->timeUpSpeed;
    bite(spawn("Items/SpeedItem", {0, -6, -2}));
    EXPECT_EQ(health->scores, 100);
    EXPECT_FLOAT_EQ(control->speed, base * 1.5f);
    EXPECT_LT(control->timeUpSpeed, left);  // still counting down to the first boost's end
    h.seconds(4);
    EXPECT_FALSE(control->isUpSpeed);
    EXPECT_FLOAT_EQ(control->speed, base);
}

TEST_F(Sea, FreezeResetsVisibleFishAndSparesFishOffScreen) {
    GameObject* seen = spawn("Fish/Fry", {2, 2, 0});
    GameObject* away = spawn("Fish/Fry", {30, 2, 0});
    h.frames(2);
    auto* a = seen->getComponent<FishScript>();
    auto* b = away->getComponent<FishScript>();
    a->stopMove = true;
    a->timeStop = 10;  // an earlier freeze with time left
    GameObject* item = spawn("Items/SlowItem", {0, -6, 0});
    const float freeze = item->getComponent<SlowItem>()->timeStop;
    bite(item);
    EXPECT_TRUE(a->stopMove);
    EXPECT_NEAR(a->timeStop, freeze, 0.1f);  // reset, not 10 + freeze
    EXPECT_FALSE(b->stopMove);
    EXPECT_FLOAT_EQ(b->timeStop, 0);
    EXPECT_TRUE(health->dopmoi || health->scores == 0);
}

// The life comes only when the item reaches the icon, and never above 3.
TEST_F(Sea, LifeArrivesAtTheIconNeverAboveThree) {
    for (int start : {2, 3}) {
        SCOPED_TRACE("lives " + std::to_string(start));
        health->lifes = start;
        GameObject* item = spawn("Items/LifeItem", {0, -6, -2});
        bite(item);
        ASSERT_TRUE(item->getComponent<FishAddLife>()->die);
        EXPECT_EQ(health->lifes, start);  // not at the touch
        h.seconds(4);
        EXPECT_EQ(count("LifeItem(Clone)"), 0);
        EXPECT_EQ(health->lifes, std::min(start + 1, 3));
    }
}

// A third of the spawner's target, with the growth check; nothing where the level
// has no growth (schools, groups).
TEST_F(Sea, OneUpAddsAThirdOfTheTargetWithGrowth) {
    GameManager* gm = GameManager::find(h.world());
    for (int level : {1, 7, 15}) {
        SCOPED_TRACE("level " + std::to_string(level));
        gm->level = level;
        health->scores = 10;
        health->level = 2;
        bite(spawn("Items/OneUpItem", {0, -6, 0}));
        if (level == 1) {
            EXPECT_EQ(health->scores, 10 + 600 / 3);
            EXPECT_EQ(health->level, 4);  // slot 3 (level 3) + 1
        } else {
            EXPECT_EQ(health->scores, 10);
            EXPECT_EQ(health->level, 2);
        }
        EXPECT_EQ(count("OneUpItem(Clone)"), 0);
    }
}

TEST_F(Sea, BombRestsAtItsDepthAndHurtsOnlyTheUnprotected) {
    GameObject* bomb = spawn("Items/BombItem", {3, 6, 0});
    const float rest = bomb->getComponent<BombMove>()->minY;
    h.seconds(15);
    EXPECT_NEAR(bomb->transform().position().y, rest, 0.05f);
    EXPECT_LE(bomb->transform().position().y, rest);

    health->timeLifeDelayNow = 2;  // just hit: protected
    player->transform().setPosition(bomb->transform().position());
    h.frames(3);
    EXPECT_EQ(health->lifes, 3);
    EXPECT_EQ(count("BombItem(Clone)"), 1);

    player->transform().setPosition({-3, 0, 0});
    h.frames(3);
    health->timeLifeDelayNow = 0;
    player->transform().setPosition(bomb->transform().position());
    h.frames(3);
    EXPECT_EQ(health->lifes, 2);
    EXPECT_EQ(count("BombItem(Clone)"), 0);
}

// ---------------------------------------------------------------- creatures

// Spines away at timeAttack, out at 2 × timeAttack; a bite then costs the meal's points.
TEST_F(Sea, SpinyFishCostsPointsWhileItsSpinesAreOut) {
    GameObject* spiny = spawn("Creatures/SpinyFish", {3, 3, 0});
    auto* c = spiny->getComponent<CaGai>();
    auto* sh = spiny->getComponent<HealthScript>();
    auto* swim = spiny->getComponent<FishScript>();
    c->timeAttack = 1;
    swim->speed = 0;
    health->level = 5;  // can eat it (level 4)
    h.seconds(1.1);
    EXPECT_FALSE(sh->isCaGai);
    h.seconds(1.0);
    ASSERT_TRUE(sh->isCaGai);
    health->scores = 100;
    swim->stopMove = true;
    spiny->transform().setPosition(mouth());
    h.frames(3);
    EXPECT_EQ(health->scores, 100 - 40);
    EXPECT_EQ(count("SpinyFish(Clone)"), 1);
}

TEST_F(Sea, SharkCrossesAndLeavesBeyondItsBound) {
    GameObject* still = spawn("Creatures/Shark", {0, 3, 0});
    still->getComponent<CaMapScript>()->deriction = 0;
    GameObject* outside = spawn("Creatures/Shark", {0, -3, 0});
    outside->getComponent<CaMapScript>()->maxX = 1;
    outside->transform().setPosition({5, -3, 0});  // beyond ±maxX: gone on its first frame
    Ref<GameObject> out = outside;
    GameObject* left = spawn("Creatures/Shark", {0, 0, 0});
    auto* l = left->getComponent<CaMapScript>();
    l->deriction = 2;
    l->maxX = 3;
    h.frames(2);
    EXPECT_FALSE(out);
    EXPECT_EQ(count("Shark(Clone)"), 2);
    h.seconds(2);
    EXPECT_FLOAT_EQ(still->transform().position().x, 0);
    h.seconds(2);
    EXPECT_EQ(count("Shark(Clone)"), 1);
}

// numberMax is the level's total; jellyfish wrap from the top to the bottom for good.
TEST_F(Sea, JellyfishTimerReleasesItsTotalAndTheyWrap) {
    GameObject* holder = h.world().createObject("AddSua");
    auto* t = holder->addComponent<AddSuaScript>();
    t->numberMax = 3;
    t->timeDelay = 1;
    t->suaPrefab = h.world().loadResource("Creatures/Jellyfish");
    t->minY = -6;
    h.seconds(3.5);
    EXPECT_EQ(count("Jellyfish(Clone)"), 3);
    h.seconds(30);  // each one has come round the top more than once
    EXPECT_EQ(count("Jellyfish(Clone)"), 3);
    EXPECT_EQ(t->numberNow, 3);
    for (SuaScript* s : h.world().findObjectsOfType<SuaScript>()) {
        EXPECT_LT(s->transform().position().y, 7.0f);
        EXPECT_GE(s->transform().position().y, -7.0f);
    }
}

class Clam : public Sea {
protected:
    void SetUp() override {
        Sea::SetUp();
        clam = spawn("Creatures/Clam", {3, -3, 0});
        t = clam->getComponent<TraiNewScript>();
        t->timeDelay = 1;
        t->timeDelayStop = 2;
        h.frames(1);
    }
    // Runs until the clam has just opened.
    void open() {
        for (int i = 0; i < 400 && t->dong; ++i) h.frame();
        ASSERT_FALSE(t->dong);
    }
    GameObject* clam = nullptr;
    TraiNewScript* t = nullptr;
};

TEST_F(Clam, DangerousOnlyInTheLastHalfSecondAndKillsAnyFishOutright) {
    open();
    h.seconds(1.3);
    EXPECT_FALSE(t->nguyHiem);
    GameObject* early = spawn("Fish/Fry", {3, -3, 0});
    Ref<GameObject> earlyRef = early;
    h.frames(3);
    EXPECT_TRUE(earlyRef);
    early->transform().setPosition({-5, 3, 0});
    h.seconds(0.3);
    ASSERT_TRUE(t->nguyHiem);
    Ref<GameObject> late = spawn("Fish/Fry", {3, -3, 0});
    h.frames(2);
    EXPECT_FALSE(late);  // outright: no death animation
    // The player only calms it for that frame, and keeps its mouth.
    player->transform().setPosition({3, -3, 0});
    h.frames(2);
    EXPECT_TRUE(player->transform().find("dau") != nullptr);
    EXPECT_EQ(health->lifes, 3);
    h.seconds(1);
    EXPECT_TRUE(t->dong);
    EXPECT_FALSE(t->nguyHiem);
}

TEST_F(Clam, PearlScoresAndLeavesTheClamEmpty) {
    open();
    GameObject* pearl = &clam->transform().find("NgocDen")->gameObject();
    pearl->setActive(true);
    const int point = pearl->getComponent<NgocScript>()->point;
    health->scores = 0;
    player->transform().setPosition(pearl->transform().position());
    h.frames(3);
    EXPECT_EQ(health->scores, point);
    EXPECT_FALSE(pearl->activeSelf());
    EXPECT_TRUE(clam->transform().find("TraiKhong")->gameObject().activeSelf());
    EXPECT_FALSE(clam->transform().find("TraiDen")->gameObject().activeSelf());
}

// The animated clam opens after timeDelay and shuts when its open timer reaches
// 2 × timeDelay; a closed timer exactly at timeDelay opens too, never stuck shut.
TEST_F(Sea, AnimatedClamOpensAndShutsOnItsTimers) {
    GameObject* clam = spawn("Creatures/ClamShell", {0, -3, 0});
    auto* t = clam->getComponent<TraiScript>();
    auto* anim = clam->getComponent<Animator>();
    t->timeDelay = 1;
    t->timeDelayStop = 0;
    h.seconds(0.9);
    EXPECT_TRUE(t->dong);
    h.seconds(0.2);
    EXPECT_FALSE(t->dong);
    EXPECT_FALSE(anim->getBool("dong"));
    h.seconds(2.0);
    EXPECT_TRUE(t->dong);

    // A closed timer standing exactly at timeDelay opens on the next frame.
    t->timeDelay = 0.5f;
    t->time = 0.5f;
    h.frame();
    EXPECT_FALSE(t->dong);
}

}  // namespace
}  // namespace gr::test
