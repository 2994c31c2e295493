// --check-data reports level data that breaks the rules the game relies on.
#include <gtest/gtest.h>

#include "core/LevelDataChecks.hpp"
#include "platform/SceneLoader.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

TEST(LevelDataChecks, NameFileObjectAndWhatIsWrong) {
    Harness h;
    Diagnostics d;
    d.echoToLog = false;
    std::vector<GameObject*> roots;
    h.world().setActivationDeferred(true);
    ASSERT_TRUE(h.world().loader().buildScene("core/BadLevel", roots, d));
    ASSERT_TRUE(d.errors.empty());
    checkOceanLevel(h.world(), "Level5", "scenes/Level5.json", d);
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

    Diagnostics wrongClass;
    wrongClass.echoToLog = false;
    checkOceanLevel(h.world(), "Level9", "scenes/Level9.json", wrongClass);
    bool named = false;
    for (auto& e : wrongClass.errors) named |= e.find("AddFish: AddFishLevel5: this level's spawner must be AddFishLevel5") != std::string::npos;
    EXPECT_TRUE(named);

    Diagnostics other;
    checkOceanLevel(h.world(), "Tank", "scenes/Tank.json", other);
    EXPECT_TRUE(other.errors.empty());  // only ocean levels follow these rules
}

}  // namespace
}  // namespace gr::test
