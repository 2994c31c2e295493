/*
 * Supplies the value types that transforms and input calculate with. All of them are plain copies
 * without shared state, and their defaults are neutral: zero vectors, white, the identity rotation
 * and the identity matrix. Angles are degrees at the interface and radians inside. Products of
 * rotations or matrices read from right to left, the rightmost being applied first. The short
 * operations are inline here, while the longer ones are in Math.cpp.
 */
#pragma once
// Small vector, quaternion and matrix types for a 2D game laid out in 3D
// (z orders the layers, a 180° turn about y mirrors a sprite).
#include <algorithm>
#include <cmath>

namespace gr {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison of the floats; results of a calculation are better compared with approx().
    constexpr bool operator==(const Vec2&) const = default;
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector, or zero when shorter than 1e-5 (the game relies on that cut-off).
    Vec2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
    }
    static float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
};
inline Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit on purpose of use: a Vec2 can be passed wherever a Vec3 is expected, but z then
    // becomes 0. Pass z_ explicitly when the layer has to be kept.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vec3 normalized() const {
        float m = magnitude();
        // Same cut-off as Vec2. Callers such as lookRotation test for the zero result to detect a
        // missing direction.
        return m > 1e-5f ? Vec3{x / m, y / m, z / m} : Vec3{};
    }
    static Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vec3 cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
    static Vec3 lerp(Vec3 a, Vec3 b, float t) {
        // t is limited to 0..1, so the result stays between a and b and never overshoots.
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    static Vec3 moveTowards(Vec3 cur, Vec3 target, float maxDelta) {
        Vec3 d = target - cur;
        float m = d.magnitude();
        // Returns target itself once it is within reach, so a caller can test arrival with ==.
        // From 0 towards 10 with maxDelta 3 the steps are 3, 6, 9, 10. The m == 0 test also
        // prevents a division by zero below when maxDelta is negative.
        if (m <= maxDelta || m == 0) return target;
        return cur + d / m * maxDelta;
    }
};
inline Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Multiplies channel by channel, alpha included, as for a tint: white leaves the other colour
    // unchanged. Nothing is clamped.
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static Color lerp(Color x, Color y, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static Quat axisAngle(Vec3 axis, float degrees) {
        Vec3 a = axis.normalized();
        // A quaternion stores half the angle. 180 degrees about y gives h = 90 degrees and so
        // about (0, 1, 0, 0).
        float h = degrees * kDeg2Rad * 0.5f, s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // Euler angles in degrees, applied about z, then x, then y.
    static Quat euler(Vec3 deg) {
        // The rightmost factor acts first, which produces the z, x, y order. eulerAngles() inverts
        // exactly this product, so the two have to be changed together.
        return axisAngle({0, 1, 0}, deg.y) * axisAngle({1, 0, 0}, deg.x) * axisAngle({0, 0, 1}, deg.z);
    }
    Vec3 eulerAngles() const;
    // a * b rotates by b first and then by a; swapping the operands generally gives another
    // rotation.
    Quat operator*(const Quat& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Rotates v without building a matrix; needs a unit quaternion. For the half turn (0, 1, 0, 0)
    // and v = (1, 0, 0), t is (0, 0, -2) and cross(u, t) is (-2, 0, 0), so the result is (-1, 0,
    // 0): the mirrored sprite axis.
    Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Vec3::cross(u, v) * 2.0f;
        return v + t * w + Vec3::cross(u, t);
    }
    Quat inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only
    Quat normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        // An all-zero quaternion becomes the identity, so the result can be used as a rotation.
        return m > 0 ? Quat{x / m, y / m, z / m, w / m} : Quat{};
    }
    // For unit quaternions, values near 1 and near -1 both mean almost the same rotation, because
    // q and -q are equivalent.
    static float dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Quat slerp(Quat a, Quat b, float t);
    // Rotation whose forward (z) axis looks along dir, with up as close to `up` as possible.
    static Quat lookRotation(Vec3 dir, Vec3 up = {0, 1, 0});
};

// Column-major affine 4x4 matrix.
struct Mat4 {
    // Each group of four is a column. Elements 12 to 14 hold the translation, and the bottom row
    // stays 0, 0, 0, 1, which point() and inverseAffine() take for granted.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    Mat4 operator*(const Mat4& o) const;
    Vec3 point(Vec3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Leaves out the translation, as suits directions and offsets, but still applies scale, so the
    // length can change.
    Vec3 vector(Vec3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
    Vec3 translation() const { return {m[12], m[13], m[14]}; }
    Mat4 inverseAffine() const;
};

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float lerpf(float a, float b, float t) { return a + (b - a) * clamp01(t); }
// The tolerance is absolute. Around 10000 neighbouring floats are about 0.001 apart, so the
// default eps accepts just equal values there; pass a larger one for big numbers.
inline bool approx(float a, float b, float eps = 1e-4f) { return std::fabs(a - b) <= eps; }

}  // namespace gr
