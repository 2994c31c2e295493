/*
 * Works out in advance which polygon Box2D would make of a set of points, and offers small helpers
 * that check points, print them and flatten them into floats.
 */
#include "platform/physics/ShapeGeometry.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Log.hpp"

namespace gr::shape {

// Welding keeps the first of two points closer than 0.0025. The walk starts at the rightmost
// point, the lower one on a tie, and runs counter-clockwise.
std::vector<Vec2> convexHull(const std::vector<Vec2>& pts) {
    if (pts.size() < 3 || pts.size() > std::size_t(kMaxPolygon)) return {};
    std::vector<Vec2> ps;
    for (Vec2 v : pts) {
        bool unique = std::none_of(ps.begin(), ps.end(), [&](Vec2 q) { return (v - q).sqrMagnitude() < kWeld * kWeld; });
        if (unique) ps.push_back(v);
    }
    int n = int(ps.size());
    if (n < 3) return {};
    int i0 = 0;
    for (int i = 1; i < n; ++i)
        if (ps[i].x > ps[i0].x || (ps[i].x == ps[i0].x && ps[i].y < ps[i0].y)) i0 = i;
    std::vector<int> hull;
    int ih = i0;
    for (;;) {
        // Ends a walk that fails to come back to its start.
        if (int(hull.size()) >= kMaxPolygon) return {};
        hull.push_back(ih);
        int ie = 0;
        for (int j = 1; j < n; ++j) {
            if (ie == ih) {
                ie = j;
                continue;
            }
            Vec2 r = ps[ie] - ps[hull.back()];
            Vec2 v = ps[j] - ps[hull.back()];
            float c = cross(r, v);
            if (c < 0.0f) ie = j;
            // Of points in line the farthest wins, so those in between drop out.
            if (c == 0.0f && v.sqrMagnitude() > r.sqrMagnitude()) ie = j;
        }
        ih = ie;
        if (ie == i0) break;
    }
    if (hull.size() < 3) return {};
    std::vector<Vec2> out;
    for (int i : hull) out.push_back(ps[i]);
    float area = 0;
    for (std::size_t i = 1; i + 1 < out.size(); ++i) area += 0.5f * cross(out[0], out[i], out[i + 1]);
    // Written as a negation so that a NaN area is rejected too.
    if (!(area > kMinArea)) return {};
    return out;
}

std::string vecText(Vec2 v) { return logLine("(", v.x, ", ", v.y, ")"); }

bool pointsFinite(const std::vector<Vec2>& pts) { return std::all_of(pts.begin(), pts.end(), [](Vec2 p) { return finite(p); }); }

// The count goes first: two points append five floats.
void pushPoints(std::vector<float>& out, const std::vector<Vec2>& pts) {
    out.push_back(float(pts.size()));
    for (Vec2 p : pts) {
        out.push_back(p.x);
        out.push_back(p.y);
    }
}

}  // namespace gr::shape
