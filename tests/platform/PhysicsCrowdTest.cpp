// Trigger contacts in a crowd: dense enough that pairs are found through the grid
// (with one box too big for it), they must be exactly the touching pairs, and their
// begins must go out in the order of a sweep along x, as with a sparse crowd.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "PhysicsTestKit.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

struct Box {
    std::string name;
    Vec2 at, size;
    bool moving;
    float x0() const { return at.x - size.x * 0.5f; }
};

bool overlap(const Box& a, const Box& b) {
    return std::fabs(a.at.x - b.at.x) * 2 <= a.size.x + b.size.x && std::fabs(a.at.y - b.at.y) * 2 <= a.size.y + b.size.y;
}

// The begins a sweep along x sends: pairs by their boxes' places in x order (ties
// kept in making order), the older shape hearing first.
std::vector<std::string> sweepBegins(const std::vector<Box>& boxes) {
    std::vector<std::size_t> byX(boxes.size());
    for (std::size_t i = 0; i < byX.size(); ++i) byX[i] = i;
    std::stable_sort(byX.begin(), byX.end(), [&](std::size_t a, std::size_t b) { return boxes[a].x0() < boxes[b].x0(); });
    std::vector<std::string> out;
    for (std::size_t p = 0; p < byX.size(); ++p)
        for (std::size_t q = p + 1; q < byX.size(); ++q) {
            std::size_t a = std::min(byX[p], byX[q]), b = std::max(byX[p], byX[q]);
            if (!(boxes[a].moving || boxes[b].moving) || !overlap(boxes[a], boxes[b])) continue;
            out.push_back(boxes[a].name + ": enter " + boxes[b].name);
            out.push_back(boxes[b].name + ": enter " + boxes[a].name);
        }
    return out;
}

struct Crowd {
    const char* what;
    int count;
    float spread;  // the boxes' centres lie in a square this wide
    bool withBigBox;
};
void PrintTo(const Crowd& c, std::ostream* os) { *os << c.what; }

class TriggerCrowd : public ::testing::TestWithParam<Crowd> {};

TEST_P(TriggerCrowd, FindsEveryTouchingPairInSweepOrder) {
    const Crowd& crowd = GetParam();
    Harness h;
    triggerLog().clear();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-crowd.spread * 0.5f, crowd.spread * 0.5f), side(0.2f, 0.9f);
    std::vector<Box> boxes;
    for (int i = 0; i < crowd.count; ++i) {
        Box b{std::string("b").append(std::to_string(i)), {pos(rng), pos(rng)}, {side(rng), side(rng)}, i % 5 != 0};
        // Some share a left edge, so ties in x are met too.
        if (i % 7 == 3) b.at.x = boxes[std::size_t(i - 1)].x0() + b.size.x * 0.5f;
        boxes.push_back(b);
    }
    if (crowd.withBigBox) boxes.push_back({"big", {0.3f, -0.2f}, {crowd.spread, crowd.spread * 0.9f}, false});
    for (const Box& b : boxes) makeBox(h.world(), b.name, b.at, b.size, b.moving ? 1 : -1, true);
    physicsSteps(h, 1);

    std::vector<std::string> want = sweepBegins(boxes);
    ASSERT_GT(want.size(), std::size_t(crowd.count));  // crowded: more contacts than boxes
    EXPECT_EQ(triggerLog(), want);
    EXPECT_EQ(h.world().physics().triggerContactCount(), int(want.size() / 2));
}

INSTANTIATE_TEST_SUITE_P(Physics, TriggerCrowd,
                         ::testing::Values(Crowd{"sparse", 30, 4, false}, Crowd{"dense", 300, 6, false},
                                           Crowd{"denseWithBigBox", 300, 6, true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace gr::test
