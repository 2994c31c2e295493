// The parts every ocean level shares, seen working in a level: the clock of the
// corner panel, the win banner that stays with the camera, the bubble that keeps
// near the player, the shell that creeps along under it, and the hunter template.
#include <gtest/gtest.h>

#include "core/FishScript.hpp"
#include "core/MyConstan.hpp"
#include "platform/ui/Image.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

class LevelParts : public ::testing::Test {
protected:
    Harness h;
    GameObject* player = nullptr;

    void SetUp() override {
        ASSERT_TRUE(h.load("core/PlayArea"));
        h.frame();
        player = h.world().findWithTag(MyConstan::TagPlayer);
        ASSERT_NE(player, nullptr);
    }
    std::string digit(const std::string& name) {
        auto* img = h.get<Image>("Canvas/MenuTopRight/MenuRight/Clock/" + name);
        return img ? img->sprite.name : "(none)";
    }
};

TEST_F(LevelParts, TheCornerClockCountsGameTimeAsMinutesAndSeconds) {
    h.seconds(12.4);
    EXPECT_EQ(digit("Minutes10"), "hud/digit_0");
    EXPECT_EQ(digit("Minutes"), "hud/digit_0");
    EXPECT_EQ(digit("Seconds10"), "hud/digit_1");
    EXPECT_EQ(digit("Seconds"), "hud/digit_2");
    h.world().time.timeScale = 0;  // paused: the clock stands
    h.seconds(3);
    EXPECT_EQ(digit("Seconds"), "hud/digit_2");
}

TEST_F(LevelParts, TheWinBannerKeepsItsPlaceWithTheCamera) {
    GameObject* banner = h.find("WinPopup");
    ASSERT_NE(banner, nullptr);
    Vec3 start = banner->transform().position();
    banner->transform().setPosition({start.x + 3, start.y - 2, start.z});
    h.frame();
    EXPECT_NEAR(Vec3::distance(banner->transform().position(), start), 0, 1e-4);
}

TEST_F(LevelParts, TheBubbleClosesInOnThePlayerAndWaitsAtAUnit) {
    GameObject* bubble = h.find("Bubble");
    ASSERT_NE(bubble, nullptr);
    auto gap = [&] { return Vec3::distance(bubble->transform().position(), player->transform().position()); };
    ASSERT_GT(gap(), 2.0f);
    h.seconds(2);
    EXPECT_LT(gap(), 1.1f);
    EXPECT_GT(gap(), 0.9f);  // it stops short of the fish
}

TEST_F(LevelParts, TheShellCreepsAlongTheFloorUnderThePlayer) {
    GameObject* shell = h.find("Shell");
    ASSERT_NE(shell, nullptr);
    float floorY = shell->transform().position().y;
    Vec3 p = player->transform().position();
    player->transform().setPosition({3, p.y, p.z});
    h.seconds(5);
    EXPECT_NEAR(shell->transform().position().x, 3, 0.1f);
    EXPECT_NEAR(shell->transform().position().y, floorY, 1e-4);  // along the floor only
}

TEST_F(LevelParts, TheHunterBarracudaHeadsForThePlayerAtItsInterval) {
    GameObject* b = h.world().instantiate(h.world().loadResource("Fish/BarracudaHunter"), Vec3{-6, 3, 0});
    auto* fs = b->getComponent<FishScript>();
    ASSERT_NE(fs, nullptr);
    Vec3 p = player->transform().position();
    player->transform().setPosition({2, -1, p.z});
    h.seconds(6.1);
    Vec2 at = player->transform().position().xy();
    EXPECT_NEAR(fs->taget.x, at.x, 0.05f);
    EXPECT_NEAR(fs->taget.y, at.y, 0.05f);
}

}  // namespace
}  // namespace gr::test
