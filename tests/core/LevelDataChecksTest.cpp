// --check-data reports level data that breaks the rules the game relies on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/HealthScript.hpp"
#include "core/LevelDataChecks.hpp"
#include "core/MyConstan.hpp"
#include "platform/SceneLoader.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

// Both tests build a scene, hand its world to checkOceanLevel under a level name, and search the
// messages it adds to a Diagnostics. The first judges one faulty scene under three level names,
// which shows that the name passed in selects the rules. The second alters the drawn sizes in a
// sound scene before the check and compares the size complaints one by one, in order.
TEST(LevelDataChecks, NameFileObjectAndWhatIsWrong) {
    Harness h;
    Diagnostics d;
    d.echoToLog = false;
    std::vector<GameObject*> roots;
    h.world().setActivationDeferred(true);
    ASSERT_TRUE(h.world().loader().buildScene("core/BadLevel", roots, d));
    // The build and the check write to the same list, so it must be empty here for each later
    // message to come from the check.
    ASSERT_TRUE(d.errors.empty());
    checkOceanLevel(h.world(), "Level5", "scenes/Level5.json", d);
    // Both parts must be in one message: the file path at its very start and the fragment anywhere
    // in it.
    auto has = [&](const std::string& a) {
        for (auto& e : d.errors)
            if (e.find("scenes/Level5.json") == 0 && e.find(a) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("Scripts: GameManager.level: is 4"));
    EXPECT_TRUE(has("Scripts: GameManager.maxScores"));
    EXPECT_TRUE(has("AddFish: AddFishLevel3"));  // level 5 must use AddFishLevel3: it does
    EXPECT_TRUE(has("AddFishLevel3.fishPrefab1: template GiftPopup has no HealthScript"));
    EXPECT_TRUE(has("AddFishLevel3.fishPrefab1: template GiftPopup has no mouth child"));
    EXPECT_TRUE(has("Player: dau: the player has no mouth"));
    EXPECT_TRUE(has("Player: HealthScript.timeLifeDelay: must be above 1"));
    EXPECT_TRUE(has("GameManager.tienCa"));

    // A new list, so that nothing reported for Level5 can satisfy the search below. The world is
    // unchanged; only the name now asks for a different spawner.
    Diagnostics wrongClass;
    wrongClass.echoToLog = false;
    checkOceanLevel(h.world(), "Level9", "scenes/Level9.json", wrongClass);
    bool named = false;
    for (auto& e : wrongClass.errors) named |= e.find("AddFish: AddFishLevel5: this level's spawner must be AddFishLevel5") != std::string::npos;
    EXPECT_TRUE(named);

    // The world still has all its faults, so an empty list here is due to the name alone.
    Diagnostics other;
    checkOceanLevel(h.world(), "Tank", "scenes/Tank.json", other);
    EXPECT_TRUE(other.errors.empty());  // only ocean levels follow these rules
}


// Food must read as food and danger as danger at a glance: the rule measures
// every fish of the level against the player at each of its three sizes.
TEST(LevelDataChecks, SizeLanguageFlagsFishDrawnCloseToThePlayer) {
    // Gives null when no root has the name, and the cases below use the result unchecked, so the
    // scene must hold both Medium and Large.
    auto root = [](World& w, const std::string& name) -> GameObject* {
        for (GameObject* r : w.roots())
            if (r->name == name) return r;
        return nullptr;
    };
    auto player = [](World& w) { return w.findWithTag(MyConstan::TagPlayer)->getComponent<HealthScript>(); };
    struct Case {
        const char* what;
        std::function<void(World&)> change;
        std::vector<std::string> expected;  // every size complaint, in full enough to name fish and stage
    };
    // A fish is flagged when its length is too near the player's. As drawn, 1.30 against 1.20 is
    // 1.08 times, 1.44 against 1.30 is 1.11 and 2.16 against 2.08 is 1.04, all under 1.15.
    const std::vector<Case> cases = {
        {"as drawn", [](World&) {},
         {"dangerous Medium (slot 3, level 6) is 1.30 long and the player (level 5) 1.20 at the start",
          "edible Medium (slot 3, level 6) is 1.30 long and the player (level 7) 1.44 after the first step",
          "edible Large (slot 4, level 8) is 2.08 long and the player (level 9) 2.16 after the second step"}},
        {"medium drawn larger and the player grown between the tiers",
         [&](World& w) {
             root(w, "Medium")->transform().setLocalScale({1.1f, 1.1f, 1});
             // The player is 1.20 long per unit of scale, so 1.41 makes it 1.69 and 2.1 makes it
             // 2.52. Large, at 2.08, is then 1.23 times the first and 1.21 times shorter than the
             // second.
             player(w)->scale1 = {1.41f, 1.41f, 1};
             player(w)->scale2 = {2.1f, 2.1f, 1};
         },
         {}},
        {"a large fish too short for the grown player",
         [&](World& w) {
             root(w, "Medium")->transform().setLocalScale({1.1f, 1.1f, 1});
             // Large shrinks to 1.88, only 1.11 times the player's 1.69, so it no longer reads as
             // danger after the first step.
             root(w, "Large")->transform().setLocalScale({1.45f, 1.45f, 1});
             player(w)->scale1 = {1.41f, 1.41f, 1};
             player(w)->scale2 = {2.6f, 2.6f, 1};
         },
         {"dangerous Large (slot 4, level 8) is 1.88 long and the player (level 7) 1.69 after the first step"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        std::vector<GameObject*> roots;
        h.world().setActivationDeferred(true);
        Diagnostics load;
        load.echoToLog = false;
        ASSERT_TRUE(h.world().loader().buildScene("core/BlurredSizes", roots, load));
        ASSERT_TRUE(load.errors.empty()) << load.errors.front();
        // Must come after the build, which creates the objects, and before the check, which
        // measures them.
        c.change(h.world());
        Diagnostics d;
        d.echoToLog = false;
        checkOceanLevel(h.world(), "Level1", "scenes/Level1.json", d);
        std::vector<std::string> sizes;
        // Other rules may complain about this scene too; only messages with this wording are
        // counted.
        for (const std::string& e : d.errors)
            if (e.find("at least 15 %") != std::string::npos) sizes.push_back(e);
        // Stops the test on a mismatch, since the loop below indexes both lists with the same i.
        ASSERT_EQ(sizes.size(), c.expected.size()) << (sizes.empty() ? "" : sizes.front());
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            EXPECT_NE(sizes[i].find("scenes/Level1.json"), std::string::npos) << sizes[i];
            EXPECT_NE(sizes[i].find(c.expected[i]), std::string::npos) << sizes[i];
        }
    }
}

}  // namespace
}  // namespace gr::test
