/*
 * Turns a closed outline of points into the convex pieces that collision needs. Building runs in a
 * fixed order: the points are checked and carried through the given transform, cleaned of useless
 * corners, turned counter-clockwise, tested for self-crossing, and then cut into fans when convex
 * or into triangles when not. The later helpers rely on the earlier steps, since convexity and ear
 * tests read a left turn as an outward corner. A failed build returns false and leaves the reason
 * in a string.
 */
#include "platform/physics/PolygonCollider2D.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Log.hpp"
#include "platform/Registry.hpp"
#include "platform/physics/ShapeGeometry.hpp"

namespace gr {

GR_REGISTER_COMPONENT(PolygonCollider2D);

using namespace shape;

namespace {

// Drops repeated and collinear corners of a closed outline.
void simplifyOutline(std::vector<Vec2>& p) {
    // Removing a corner gives its neighbours a new angle, so the scan restarts after each removal.
    // It may end with two points, which the caller must reject.
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            // The cross product is compared with the squared length from a to c, so the test does
            // not depend on the outline's size. For (0,0), (1,0), (2,0) it is 0, below 4e-7, and
            // the middle corner goes. The floor keeps the limit above zero when a and c coincide.
            float scale = std::max((c - a).sqrMagnitude(), 1e-12f);
            if ((b - a).sqrMagnitude() < kWeld * kWeld || std::fabs(cross(a, b, c)) < 1e-7f * scale) {
                p.erase(p.begin() + std::ptrdiff_t(i));
                changed = true;
                break;
            }
        }
    }
}

// Positive for a counter-clockwise outline, negative for a clockwise one: the default unit square
// gives 0.5 * (4 * 0.5) = 1.
float signedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) a += cross(p[i], p[(i + 1) % p.size()]);
    return 0.5f * a;
}

// True only for a proper crossing, where each segment has its ends strictly on opposite sides of
// the other. Segments that merely touch or lie along each other do not count.
bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool selfCrossing(const std::vector<Vec2>& p) {
    std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (segmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so a corner touching a
// candidate ear blocks it.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise outline; false if no ear is left.
bool triangulate(std::vector<Vec2> p, std::vector<std::array<Vec2, 3>>& out) {
    while (p.size() > 3) {
        std::size_t n = p.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n; ++i) {
            Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            if (cross(a, b, c) <= 0) continue;  // reflex corner
            bool empty = true;
            for (std::size_t k = 0; k < n && empty; ++k) {
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                if (insideTriangle(p[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            // Each cut removes one corner, so n corners give n - 2 triangles. The shortened
            // outline is scanned again from its start, because its neighbours have changed.
            out.push_back({a, b, c});
            p.erase(p.begin() + std::ptrdiff_t(i));
            clipped = true;
            break;
        }
        if (!clipped) return false;
    }
    out.push_back({p[0], p[1], p[2]});
    return true;
}

bool isConvex(const std::vector<Vec2>& p) {
    for (std::size_t i = 0; i < p.size(); ++i)
        if (cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= 0) return false;
    return true;
}

}  // namespace

void PolygonCollider2D::fields(FieldVisitor& v) {
    Collider2D::fields(v);
    v("points", points);
}

void PolygonCollider2D::shapeInputs(std::vector<float>& out) const {
    Collider2D::shapeInputs(out);
    pushPoints(out, points);
}

bool PolygonCollider2D::buildPieces(const Affine2& m, std::vector<ShapePiece>& out, std::string& why) const {
    if (points.size() < 3) {
        why = logLine("an outline needs at least 3 points, got ", points.size());
        return false;
    }
    if (!pointsFinite(points) || !finite(offset)) {
        why = "a point or the offset is not a finite number";
        return false;
    }
    std::vector<Vec2> outline;
    for (Vec2 p : points) outline.push_back(m.point(p + offset));
    simplifyOutline(outline);
    if (outline.size() < 3 || std::fabs(signedArea(outline)) <= kMinArea) {
        why = "the outline has no area";
        return false;
    }
    // Needed for clockwise input and also for a transform that mirrors the points.
    if (signedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
    // Must come before the convexity test: a five-pointed star drawn in one stroke turns left at
    // every corner and would pass as convex.
    if (selfCrossing(outline)) {
        why = "the outline crosses itself";
        return false;
    }
    auto add = [&](std::vector<Vec2> corners) {
        ShapePiece p;
        p.vertices = convexHull(corners);
        if (!p.vertices.empty()) out.push_back(std::move(p));
    };
    if (isConvex(outline)) {
        // Fans of at most eight corners, each convex since the whole is.
        for (std::size_t k = 1; k + 1 < outline.size(); k += kMaxPolygon - 2) {
            // Every fan shares corner 0, and consecutive fans share one more corner so no gap is
            // left. Ten corners give 0 to 7, then 0, 7, 8, 9.
            std::vector<Vec2> fan{outline[0]};
            for (std::size_t j = k; j < outline.size() && j < k + kMaxPolygon - 1; ++j) fan.push_back(outline[j]);
            add(fan);
        }
    } else {
        std::vector<std::array<Vec2, 3>> tris;
        if (!triangulate(outline, tris)) {
            why = "the outline cannot be split into triangles";
            return false;
        }
        for (auto& t : tris) add({t[0], t[1], t[2]});
    }
    if (out.empty()) {
        why = kCollapsed;
        return false;
    }
    return true;
}

}  // namespace gr
