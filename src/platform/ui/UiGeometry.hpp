#pragma once
// Plain 2D geometry of the user interface: canvas rectangles and the affine map
// from a widget's own rectangle space to its canvas.
#include <cmath>

#include "platform/Math.hpp"

namespace gr {

// An axis-aligned rectangle, y up (canvas units or screen pixels).
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the bottom-left corner
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 size() const { return {width, height}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const UiRect&) const = default;
    static UiRect fromMinMax(Vec2 a, Vec2 b) { return {a.x, a.y, b.x - a.x, b.y - a.y}; }
    UiRect intersect(const UiRect& o) const {
        float x0 = std::fmax(x, o.x), y0 = std::fmax(y, o.y);
        float x1 = std::fmin(x + width, o.x + o.width), y1 = std::fmin(y + height, o.y + o.height);
        return {x0, y0, std::fmax(0.0f, x1 - x0), std::fmax(0.0f, y1 - y0)};
    }
};

// p' = (a c) p + (tx)
//      (b d)     (ty)
struct UiMatrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 point(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 vector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    UiMatrix operator*(const UiMatrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float determinant() const { return a * d - b * c; }
    UiMatrix inverse() const {
        float det = determinant();
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Rotation of the x axis, in degrees counter-clockwise.
    float angle() const { return std::atan2(b, a) * kRad2Deg; }
    Vec2 scale() const {
        float sx = std::sqrt(a * a + b * b), sy = std::sqrt(c * c + d * d);
        return {sx, determinant() < 0 ? -sy : sy};
    }
    bool operator==(const UiMatrix&) const = default;

    static UiMatrix translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // Translate, rotate by deg about z, then scale: T * R * S.
    static UiMatrix trs(Vec2 t, float deg, Vec2 s) {
        float r = deg * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
};

}  // namespace gr
