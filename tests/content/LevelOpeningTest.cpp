// A level opens on a live sea: some computer fish is in view within two seconds,
// and the fish come into view a few at a time, not as one crowd.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/FishSlotsSpawner.hpp"
#include "content/LevelSpawners.hpp"
#include "core/GroupFishScript.hpp"
#include "platform/render/Camera.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

struct Arrival {
    double at;
    bool slotFish;  // sent by the level spawner's slots (named "1001" … "1005")
};

// When each computer fish first came into view (its centre inside the picture).
// A school or pack counts once: it arrives as one.
std::vector<Arrival> arrivals(Harness& h, double seconds) {
    std::vector<Ref<GameObject>> seen;
    std::vector<Arrival> at;
    const int frames = int(seconds * 60);
    for (int f = 1; f <= frames; ++f) {
        h.frame();
        Camera* cam = Camera::main();
        if (!cam) continue;
        const Vec3 c = cam->transform().position();
        const float halfH = cam->orthographicSize, halfW = halfH * cam->aspect();
        for (GameObject* fish : h.world().findAllWithTag("fish")) {
            const Vec3 p = fish->transform().position();
            if (std::fabs(p.x - c.x) > halfW || std::fabs(p.y - c.y) > halfH) continue;
            GameObject* one = fish;
            if (Transform* parent = fish->transform().parent())
                if (parent->gameObject().getComponent<GroupFishScript>()) one = &parent->gameObject();
            // A dead fish's handle reads empty, so a new fish at a reused address still counts.
            if (std::any_of(seen.begin(), seen.end(), [&](const Ref<GameObject>& r) { return r.get() == one; })) continue;
            seen.emplace_back(one);
            at.push_back({f / 60.0, one->name.size() == 4 && one->name.rfind("100", 0) == 0});
        }
    }
    return at;
}

// The most arrivals inside any window of `window` seconds.
int crowd(const std::vector<double>& at, double window) {
    int most = 0;
    for (std::size_t i = 0; i < at.size(); ++i) {
        int n = 0;
        for (std::size_t j = i; j < at.size() && at[j] < at[i] + window; ++j) ++n;
        most = std::max(most, n);
    }
    return most;
}

std::string listed(const std::vector<double>& at) {
    std::string s;
    for (double t : at) {
        if (!s.empty()) s += ' ';
        s += std::to_string(t).substr(0, 4);
    }
    return s;
}

// The fish the level spawner keeps alive once the level has filled.
int slotPopulation(World& w, int level) {
    int n = 0;
    if (FishSlotsSpawner* s = fishSlotsOf(w, level))
        for (int i = 0; i < s->slotCount(); ++i) n += s->numberFish[i];
    return n;
}

class LevelOpening : public ::testing::TestWithParam<int> {};

TEST_P(LevelOpening, FishInViewSoonAndArrivingSpreadOut) {
    const int level = GetParam();
    Harness h({.storePath = {}, .seed = 1, .width = 1280, .height = 720, .renderer = false, .audio = false});
    ASSERT_TRUE(h.load("Level" + std::to_string(level)));
    const std::vector<Arrival> all = arrivals(h, 12);
    ASSERT_FALSE(all.empty()) << "no computer fish came into view in 12 s";
    EXPECT_LE(all.front().at, 2.0) << "the first fish came into view at " << all.front().at << " s";
    // The sea fills over several seconds: at most half of the spawner's fish (rounded up) inside one second.
    // (Groups start at the edge of the view by their spawner's rule and come as schools.)
    std::vector<double> slotted;
    for (const Arrival& a : all)
        if (a.slotFish) slotted.push_back(a.at);
    const int fish = slotPopulation(h.world(), level);
    EXPECT_LE(crowd(slotted, 1.0), (fish + 1) / 2) << "of " << fish << " fish; arrivals: " << listed(slotted);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelOpening, ::testing::Range(1, 41),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

}  // namespace
}  // namespace gr::test
