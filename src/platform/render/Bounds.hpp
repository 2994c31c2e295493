/*
 * Keeps a box as centre and size and derives its corners on demand, so testing and growing both go
 * through min and max.
 */
#pragma once
// An axis-aligned box in world units (a renderer's bounds).
#include <algorithm>

#include "platform/Math.hpp"

namespace gr {

struct Bounds {
    Vec3 center;
    Vec3 size;

    Vec3 extents() const { return size * 0.5f; }
    Vec3 min() const { return center - extents(); }
    Vec3 max() const { return center + extents(); }
    bool contains(Vec3 p) const {
        Vec3 a = min(), b = max();
        return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
    }
    static Bounds fromMinMax(Vec3 a, Vec3 b) { return {(a + b) * 0.5f, b - a}; }
    // Grows to take in p and never shrinks: the old box stays inside, so begin with one that
    // belongs there.
    void encapsulate(Vec3 p) {
        Vec3 a = min(), b = max();
        a = {std::min(a.x, p.x), std::min(a.y, p.y), std::min(a.z, p.z)};
        b = {std::max(b.x, p.x), std::max(b.y, p.y), std::max(b.z, p.z)};
        *this = fromMinMax(a, b);
    }
};

}  // namespace gr
