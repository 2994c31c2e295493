// What the play-test bot sees is found once and kept until the hierarchy changes.
// Every change that adds, removes, hides or reorders what it looks at must show at
// its next look, exactly as a fresh look at the scene would give it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "content/SaoBienScript.hpp"
#include "content/creatures/NgocScript.hpp"
#include "content/creatures/SuaScript.hpp"
#include "core/GameManager.hpp"
#include "core/HealthScript.hpp"
#include "core/MyConstan.hpp"
#include "core/PlaytestBotContent.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

// The default comparison is exact and goes element by element, so two looks are equal only when
// they list the same things in the same order.
struct Seen {
    std::vector<Vec2> goals;
    std::vector<std::pair<Vec2, float>> hazards;
    bool operator==(const Seen&) const = default;
};
// GoogleTest finds this function through the namespace of Seen, so it has to stay beside the type;
// without it a failed comparison would not print readable positions.
void PrintTo(const Seen& s, std::ostream* os) {
    *os << "goals";
    for (Vec2 g : s.goals) *os << " (" << g.x << ", " << g.y << ")";
    *os << "; hazards";
    for (const auto& [at, reach] : s.hazards) *os << " (" << at.x << ", " << at.y << " r " << reach << ")";
}

class BotSightTest : public ::testing::Test {
protected:
    // A fatal assertion here keeps the test body from running, so the tests can use player without
    // checking it.
    void SetUp() override {
        ASSERT_TRUE(h.load("core/Arena"));
        h.frames(2);
        GameObject* p = h.world().findWithTag(MyConstan::TagPlayer);
        player = p ? p->getComponent<HealthScript>() : nullptr;
        ASSERT_NE(player, nullptr);
    }

    // Each look fills new vectors, so nothing from an earlier call can hide a stale or missing
    // entry.
    static Seen look(BotSight& s, const HealthScript& player) {
        Seen out;
        s.itemsAndCreatures(player, out.goals, out.hazards);
        return out;
    }
    World& w() { return h.world(); }
    // The position is set after the parent, as a world position, so a pearl under a holder still
    // stands where the test put it.
    GameObject* pearl(const std::string& name, Vec2 at, GameObject* parent = nullptr) {
        GameObject* g = w().createObject(name, parent);
        g->transform().setPosition({at.x, at.y, 0});
        g->addComponent<NgocScript>();
        return g;
    }

    Harness h;
    HealthScript* player = nullptr;
};

TEST_F(BotSightTest, FollowsEveryChangeOfTheScene) {
    // This one sight lives through all the steps and has to notice each change, while a new one is
    // built for every step as the reference.
    BotSight kept(w());
    GameObject* a = pearl("a", {1, 1});
    GameObject* holder = w().createObject("holder");
    GameObject* b = pearl("b", {2, 2}, holder);
    GameObject* jelly = w().createObject("jelly");
    jelly->transform().setPosition({-3, 0, 0});
    jelly->addComponent<SuaScript>();
    GameObject* tpl = w().createObject("pearlTemplate", nullptr, /*asTemplate=*/true);
    tpl->addComponent<NgocScript>();
    // The second step fills this in and a later one destroys it. The steps also build on each
    // other's state, so their order cannot be changed freely.
    GameObject* clone = nullptr;

    struct Step {
        const char* what;
        std::function<void()> change;
        std::size_t goals;  // how many of ours it sees after the change
    };
    // The arena may hold goals of its own, so the two pearls a and b are taken off to get the base
    // count. If it had 3, this look would give 5, and the first step would expect 3 + 2.
    const std::size_t before = look(kept, *player).goals.size() - 2;
    const std::vector<Step> steps = {
        {"nothing", [] {}, 2},
        {"a copy of a template (no new hierarchy version)", [&] { clone = w().instantiate(tpl, Vec3{4, 4, 0}); }, 3},
        {"hidden", [&] { a->setActive(false); }, 2},
        {"shown again", [&] { a->setActive(true); }, 3},
        {"parent hidden", [&] { holder->setActive(false); }, 2},
        {"parent shown", [&] { holder->setActive(true); }, 3},
        {"moved, no hierarchy change", [&] { b->transform().setPosition({5, -2, 0}); }, 3},
        {"reparented", [&] { a->transform().setParent(&holder->transform()); }, 3},
        {"reordered", [&] { a->transform().setAsFirstSibling(); }, 3},
        {"its component removed", [&] { w().destroyImmediate(b->getComponent<NgocScript>()); }, 2},
        {"a copy destroyed at the end of the frame", [&] { w().destroy(clone); h.frame(); }, 1},
        {"destroyed at once", [&] { w().destroyImmediate(a); }, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        // Built after the change, so it cannot hold anything found earlier.
        BotSight fresh(w());
        Seen got = look(kept, *player), truth = look(fresh, *player);
        EXPECT_EQ(got, truth);
        // Equality alone would pass if both sights missed the same thing, so the number is checked
        // too. The reordering step works the other way round: its count stays at 3 and only the
        // ordered comparison can notice it.
        EXPECT_EQ(got.goals.size(), before + s.goals);
        ASSERT_EQ(got.hazards.size(), truth.hazards.size());
        EXPECT_FALSE(got.hazards.empty());  // the jelly, throughout
    }
}

TEST_F(BotSightTest, ObjectsAskedByNameFollowTheirObjects) {
    BotSight kept(w());
    ASSERT_EQ(kept.gameManager(), GameManager::find(w()));
    ASSERT_NE(kept.gameManager(), nullptr);
    GameObject* scripts = w().find("Scripts");
    ASSERT_NE(scripts, nullptr);
    // Hiding the object must turn the answer to null at once, although the same sight has just
    // returned a valid manager; showing it again must bring the manager back.
    scripts->setActive(false);
    EXPECT_EQ(kept.gameManager(), GameManager::find(w()));
    EXPECT_EQ(kept.gameManager(), nullptr);
    scripts->setActive(true);
    EXPECT_EQ(kept.gameManager(), GameManager::find(w()));

    EXPECT_EQ(kept.player(), player);
    w().findWithTag(MyConstan::TagPlayer)->setTag("Untagged");
    EXPECT_EQ(kept.player(), nullptr);  // a tag changes without a new hierarchy version

    GameObject* star = w().createObject("star");
    auto* s = star->addComponent<SaoBienScript>();
    ASSERT_EQ(kept.starfish().size(), 1u);
    EXPECT_EQ(kept.starfish()[0], s);
    // No frame passes between the destruction and the next question, so the list has to drop the
    // star at the call itself. The pointer s is dead from here on.
    w().destroyImmediate(star);
    EXPECT_TRUE(kept.starfish().empty());
}

}  // namespace
}  // namespace gr::test
