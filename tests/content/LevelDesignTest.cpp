// What the 40 ocean levels promise a player: each runs without an error, the two
// growth steps can happen, a fish looks bigger exactly when it is bigger, the hint
// shows the fish that become edible, and a three-lives win waits for a mermaid
// whom the end check cannot miss.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/AddFishLevel4.hpp"
#include "content/AddgroupFishScript.hpp"
#include "content/FishSlotsSpawner.hpp"
#include "content/TienCaScript.hpp"
#include "core/GameManager.hpp"
#include "core/HealthScript.hpp"
#include "core/MyConstan.hpp"
#include "core/PopUpFishAbleEat.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

std::string sceneOf(int n) { return "Level" + std::to_string(n); }
std::string caseName(const ::testing::TestParamInfo<int>& i) { return sceneOf(i.param); }
bool groupsOnly(int n) { return n >= 15 && n <= 18; }
bool noGrowth(int n) { return n == 7 || n == 8 || groupsOnly(n); }

float lengthOf(GameObject* g) {
    auto* r = g ? g->getComponent<SpriteRenderer>() : nullptr;
    return r ? r->bounds().size.x : 0;
}

std::string spriteOf(GameObject* g) {
    auto* r = g ? g->getComponent<SpriteRenderer>() : nullptr;
    return r ? r->sprite.name : "";
}

class LevelScene : public ::testing::TestWithParam<int> {};

TEST_P(LevelScene, PlaysHeadlessWithoutErrors) {
    Harness h({.storePath = {}, .seed = 1, .width = 640, .height = 360, .renderer = true, .audio = true});
    h.store().setInt(MyConstan::Key_SoundFx, 1);
    ASSERT_TRUE(h.load(sceneOf(GetParam())));
    h.seconds(8);  // every slot has come in, fish have met and snapped
    EXPECT_TRUE(h.errors().empty()) << h.errors().front();
    EXPECT_GT(h.world().findAllWithTag("fish").size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScene, ::testing::Range(1, 41), caseName);

// One fish as the player sees it.
struct Look {
    std::string what;
    int level;
    float length;
};

class LevelData : public ::testing::TestWithParam<int> {
protected:
    Harness h;
    int n = 0;
    GameObject* player = nullptr;
    HealthScript* hp = nullptr;
    FishSlotsSpawner* spawner = nullptr;

    void SetUp() override {
        n = GetParam();
        ASSERT_TRUE(h.load(sceneOf(n)));
        h.frames(1);
        player = h.world().findWithTag(MyConstan::TagPlayer);
        ASSERT_NE(player, nullptr);
        hp = player->getComponent<HealthScript>();
        ASSERT_NE(hp, nullptr);
        if (GameObject* add = h.find("AddFish"))
            for (auto& c : add->components())
                if (auto* s = dynamic_cast<FishSlotsSpawner*>(c.get())) spawner = s;
        ASSERT_EQ(spawner == nullptr, groupsOnly(n));
    }

    // One copy of every slot's fish, made by the spawner itself so that its own
    // changes to a copy (the scale of the big slots) count.
    std::vector<Look> slotFish() {
        std::vector<Look> out;
        for (int slot = 1; slot <= spawner->slotCount(); ++slot) {
            if (spawner->numberFish[slot - 1] <= 0) continue;  // a slot the level never fills
            GameObject* f = spawner->addFish(slot, 0);
            if (!f) continue;
            out.push_back({"slot " + std::to_string(slot) + " (" + spawner->fishPrefab[slot - 1]->name + ")",
                           f->getComponent<HealthScript>()->level, lengthOf(f)});
            h.world().destroyImmediate(f);
        }
        return out;
    }
    std::vector<GameObject*> groupTemplates() {
        auto* g = h.get<AddgroupFishScript>("AddGroupFish");
        if (g) return {g->groups.groupFishPrefab1.get(), g->groups.groupFishPrefab2.get()};
        auto* four = h.get<AddFishLevel4>("AddFish");
        if (!four) return {};
        return {four->groups.groupFishPrefab1.get(), four->groups.groupFishPrefab2.get()};
    }
    static std::vector<Look> members(GameObject* group) {
        std::vector<Look> out;
        for (Transform* c : group->transform().children())
            if (auto* m = c->gameObject().getComponent<HealthScript>())
                out.push_back({group->name + "/" + c->gameObject().name, m->level, lengthOf(&c->gameObject())});
        return out;
    }
    // The player's length when its local scale is `scale` (before the world scale).
    float playerLength(Vec3 scale) {
        return lengthOf(player) * scale.x * hp->scaleWold / player->transform().localScale().x;
    }
    void expectSizesReadAtAGlance(const char* stage, int playerLevel, float length, const std::vector<Look>& fish) {
        for (const Look& f : fish) {
            if (f.level < playerLevel) {
                EXPECT_LT(f.length, length) << sceneOf(n) << " " << stage << ": edible " << f.what << " looks bigger";
            } else if (f.level > playerLevel) {
                EXPECT_GT(f.length, length) << sceneOf(n) << " " << stage << ": dangerous " << f.what << " looks smaller";
            }
        }
    }
};

// The levels where the player grows, and those of schools (no growth).
std::vector<int> levelsWhere(bool growth) {
    std::vector<int> out;
    for (int n = 1; n <= 40; ++n)
        if (noGrowth(n) != growth) out.push_back(n);
    return out;
}

class GrowingLevel : public LevelData {};
class SchoolLevel : public LevelData {};

TEST_P(GrowingLevel, GrowthStepsCanHappen) {
    const int start = hp->level;
    const auto& L = spawner->scoreFish;
    EXPECT_LT(L[0], start) << "slot 1 is edible from the start";
    EXPECT_LT(L[1], start) << "slot 2 is edible from the start";
    EXPECT_GE(L[2], start) << "slot 3 waits for the first step";
    EXPECT_GE(L[3], L[2] + 2) << "slot 4 is still a danger after the first step, or the second step never comes";
    if (spawner->slotCount() == 5) {
        EXPECT_GE(L[4], L[3] + 2) << "slot 5 stays a danger all level";
    }
}

TEST_P(LevelData, AFishLooksBiggerExactlyWhenItIsBigger) {
    const float startLength = lengthOf(player);
    if (noGrowth(n)) {
        std::vector<Look> all = spawner ? slotFish() : std::vector<Look>{};
        for (GameObject* g : groupTemplates()) {
            ASSERT_NE(g, nullptr);
            std::vector<Look> m = members(g);
            all.insert(all.end(), m.begin(), m.end());
        }
        expectSizesReadAtAGlance("all level", hp->level, startLength, all);
        return;
    }
    std::vector<Look> fish = slotFish();
    ASSERT_GE(fish.size(), 4u);
    const int L3 = spawner->scoreFish[2], L4 = spawner->scoreFish[3];
    expectSizesReadAtAGlance("at the start", hp->level, startLength, fish);
    expectSizesReadAtAGlance("after the first step", L3 + 1, playerLength(hp->scale1), fish);
    // Levels 23 and 24 keep the first step's size at the second step.
    if (n != 23 && n != 24) expectSizesReadAtAGlance("after the second step", L4 + 1, playerLength(hp->scale2), fish);
}

TEST_P(SchoolLevel, GroupsEitherFeedThePlayerOrHuntIt) {
    for (GameObject* g : groupTemplates()) {
        ASSERT_NE(g, nullptr);
        int edible = 0, total = 0;
        for (const Look& m : members(g)) {
            ++total;
            if (m.level < hp->level) ++edible;
        }
        // A school with one fish the player cannot eat would never empty and never pay.
        EXPECT_TRUE(edible == 0 || edible == total) << g->name << ": " << edible << " of " << total << " edible";
    }
}

TEST_P(LevelData, HintShowsTheFishThatBecomeEdible) {
    std::vector<std::string> expected;
    if (spawner) {
        for (int i = 0; i < std::min(4, spawner->slotCount()); ++i) expected.push_back(spriteOf(spawner->fishPrefab[i].get()));
    } else {
        for (GameObject* g : groupTemplates()) {
            for (Transform* c : g->transform().children()) {
                auto* m = c->gameObject().getComponent<HealthScript>();
                std::string s = spriteOf(&c->gameObject());
                if (m && m->level < hp->level && std::find(expected.begin(), expected.end(), s) == expected.end())
                    expected.push_back(s);
            }
        }
    }
    ASSERT_FALSE(expected.empty());
    auto* hint = h.world().findObjectOfType<PopUpFishAbleEat>();
    ASSERT_TRUE(hint && hint->grfish.size() == 4);
    std::vector<std::string> shown;
    for (auto& g : hint->grfish) shown.push_back(spriteOf(g.get()));
    // The start shows g0 and g1; a growth step shows g2, then g3.
    const std::size_t checked = noGrowth(n) ? 2 : 4;
    for (std::size_t i = 0; i < checked; ++i) {
        const std::string& want = expected[std::min(i, expected.size() - 1)];
        EXPECT_EQ(shown[i], want) << "hint picture g" << i;
    }
}

TEST_P(LevelData, MermaidRunCannotBeMissed) {
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_GT(cam->orthographicSize, 5.0f) << "the level controller keeps the world scale at 1.0 only above 5";
    GameManager* gm = GameManager::find(h.world());
    ASSERT_TRUE(gm && gm->tienCa);
    GameObject* mermaid = gm->tienCa.get();
    auto* t = mermaid->getComponent<TienCaScript>();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(mermaid->activeSelf());
    const float widest = cam->orthographicSize * 21.0f / 9.0f;  // half-width on a 21:9 screen
    const float halfLength = 0.5f * lengthOf(mermaid);
    EXPECT_LT(mermaid->transform().position().x + halfLength, -widest) << "she starts in view";
    EXPECT_GT(t->maxX - 1, widest) << "the level is won before she reaches the right edge";
    // The end check runs every 0.2 s, a frame late at most: she must not cross the last unit between two checks.
    EXPECT_GT(t->speed, 0);
    EXPECT_LT(t->speed * (0.2f + 1.0f / 60.0f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelData, ::testing::Range(1, 41), caseName);
INSTANTIATE_TEST_SUITE_P(Levels, GrowingLevel, ::testing::ValuesIn(levelsWhere(true)), caseName);
INSTANTIATE_TEST_SUITE_P(Levels, SchoolLevel, ::testing::ValuesIn(levelsWhere(false)), caseName);

}  // namespace
}  // namespace gr::test
