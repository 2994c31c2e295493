// Point queries and ray and line casts against shapes of every kind, placed by their
// objects' transforms (offset, scale, the mirror of a turned object, a body's child).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/Collider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

// Each test gets its own Harness and loads the scene anew, so it can move objects, enable
// colliders or change query settings without affecting the next. When loading fails, the ASSERT in
// SetUp makes gtest skip the test body.
class Queries : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(h.load("physics/Queries")); }
    PhysicsWorld& physics() { return h.world().physics(); }
    // The name of the object carrying the collider, or "-" for none.
    static std::string nameOf(const Collider2D* c) { return c ? c->gameObject()->name : "-"; }
    Harness h;
};

struct PointCase {
    Vec2 p;
    const char* expected;
};

// Queries already derives from ::testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class PointQueries : public Queries, public ::testing::WithParamInterface<PointCase> {};

TEST_P(PointQueries, FindTheColliderAtTheWorldPoint) {
    // A miss gives a null collider, which nameOf turns into "-", so hits and misses go through the
    // same comparison.
    EXPECT_EQ(nameOf(physics().overlapPoint(GetParam().p)), GetParam().expected)
        << "at (" << GetParam().p.x << ", " << GetParam().p.y << ")";
}

INSTANTIATE_TEST_SUITE_P(Cases, PointQueries,
                         ::testing::Values(PointCase{{0, 0}, "Front"},      // lowest z wins
                                           PointCase{{1.5f, 1.5f}, "Back"},
                                           PointCase{{4.8f, 0}, "Turned"},  // offset mirrored and scaled
                                           PointCase{{7.5f, 0}, "-"},       // where it would be unturned
                                           PointCase{{0.5f, 7.5f}, "Poly"},
                                           PointCase{{1.5f, 7.5f}, "-"},     // the notch of the L
                                           PointCase{{-6, 1}, "Plate"},
                                           PointCase{{0, -12}, "-"},         // a disabled collider
                                           PointCase{{20, 20}, "-"}));

TEST_F(Queries, AllCollidersAtAPointComeNearestFirstAndTriggersCanBeLeftOut) {
    std::vector<Collider2D*> all = physics().overlapPointAll({0.5f, 0});
    // ASSERT, not EXPECT, because the next lines index the first two elements.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(nameOf(all[0]), "Front");
    EXPECT_EQ(nameOf(all[1]), "Back");
    // Front wins at (0, 0) in the point cases; with triggers left out the query falls through to
    // Back behind it.
    physics().queriesHitTriggers = false;
    EXPECT_EQ(nameOf(physics().overlapPoint({0, 0})), "Back");
}

TEST_F(Queries, AChildsShapeBelongsToItsParentsBody) {
    Collider2D* plate = physics().overlapPoint({-6, 1});
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(plate->attachedRigidbody(), nullptr);
    EXPECT_EQ(plate->attachedRigidbody()->gameObject()->name, "Holder");
    EXPECT_EQ(h.find("Back")->getComponent<Collider2D>()->attachedRigidbody(), nullptr);
    // Moving the body's object by code carries the shape along.
    h.find("Holder")->transform().setPosition({-6, -3, 0});
    // No frame runs between the move and these queries, so they must see the new transform without
    // waiting for a physics step.
    EXPECT_EQ(nameOf(physics().overlapPoint({-6, -2})), "Plate");
    EXPECT_EQ(nameOf(physics().overlapPoint({-6, 1})), "-");
}

struct RayCase {
    Vec2 origin, dir;
    float distance;
    const char* expected;
    // For an expected miss ("-") these and hitDistance stay zero, as the test returns before
    // comparing them.
    Vec2 point, normal;
    float hitDistance;
};

class RayCasts : public Queries, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayCasts, HitTheFirstShapeAlongTheRay) {
    const RayCase& c = GetParam();
    RaycastHit2D hit = physics().raycast(c.origin, c.dir, c.distance);
    // The name is checked before the early return, so an unexpected miss still fails here.
    ASSERT_EQ(nameOf(hit.collider), c.expected);
    if (!hit) return;
    EXPECT_NEAR(hit.point.x, c.point.x, 1e-4f);
    EXPECT_NEAR(hit.point.y, c.point.y, 1e-4f);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3f);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3f);
    EXPECT_NEAR(hit.distance, c.hitDistance, 1e-4f);
}

const float kInf = std::numeric_limits<float>::infinity();
// The hit distance is in world units whatever the length of dir: from x = 10 with dir (-3, 0) the
// edge at x = 5 is 5 away, not 5/3. The limit counts the same way: Back's edge lies 8 from x =
// -10, so a ray of length 5 misses it. A ray starting inside a shape hits at its origin with
// distance 0 and a normal against the ray. A zero direction or a NaN origin hits nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayCasts,
    ::testing::Values(RayCase{{-10, 0}, {1, 0}, kInf, "Back", {-2, 0}, {-1, 0}, 8},
                      RayCase{{10, 0}, {-3, 0}, kInf, "Turned", {5, 0}, {1, 0}, 5},  // direction need not be unit
                      RayCase{{1, -10}, {0, 1}, kInf, "Ledge", {1, -5.75f}, {-0.24254f, -0.97014f}, 4.25f},
                      RayCase{{1.5f, 10}, {0, -1}, kInf, "Poly", {1.5f, 7}, {0, 1}, 3},  // down into the notch
                      RayCase{{0.5f, 10}, {0, -1}, kInf, "Poly", {0.5f, 8}, {0, 1}, 2},
                      RayCase{{1.5f, 1.5f}, {1, 0}, kInf, "Back", {1.5f, 1.5f}, {-1, 0}, 0},  // starts inside
                      RayCase{{-10, 0}, {1, 0}, 5, "-", {}, {}, 0},
                      RayCase{{-10, 0}, {0, 0}, kInf, "-", {}, {}, 0},
                      RayCase{{NAN, 0}, {1, 0}, kInf, "-", {}, {}, 0}));

TEST_F(Queries, LinecastsReportTheFractionOfTheSegment) {
    // Takes two end points, not a direction. The segment is 10 long and meets Back at x = -2,
    // after 8 units, hence the fraction 8 / 10 = 0.8.
    RaycastHit2D hit = physics().linecast({-10, 0}, {0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(nameOf(hit.collider), "Back");
    EXPECT_NEAR(hit.fraction, 0.8f, 1e-5f);
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
    EXPECT_FALSE(physics().linecast({-10, 3}, {10, 3}));
    EXPECT_FALSE(physics().linecast({0, -14}, {0, -10}));  // through the disabled collider
    auto* off = h.find("Off")->getComponent<Collider2D>();
    // Enabling must take effect at once: the same segment is cast again with no frame in between.
    off->setEnabled(true);
    EXPECT_EQ(nameOf(physics().linecast({0, -14}, {0, -10}).collider), "Off");
    EXPECT_TRUE(off->overlapPoint({0.2f, -12.2f}));
}

}  // namespace
}  // namespace gr::test
