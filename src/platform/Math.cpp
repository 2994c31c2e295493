/*
 * Holds the longer rotation and matrix routines behind the types in Math.hpp. They share one
 * convention: column vectors, column-major storage and Euler order y * x * z, so eulerAngles,
 * lookRotation and trs must change together. Degenerate input such as a zero direction or a
 * flattened matrix gets a fallback value rather than a division by zero.
 */
#include "platform/Math.hpp"

namespace gr {

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): R = Ry * Rx * Rz.
    Quat q = normalized();
    float sx = 2.0f * (q.w * q.x - q.y * q.z);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float ex, ey, ez;
    // With x near 90 or -90 degrees, y and z turn about the same axis and cannot be told apart. z
    // is set to 0 and y takes the whole turn: euler({90, 30, 10}) reads back as about (90, 20, 0).
    if (std::fabs(sx) > 0.99999f) {
        ex = std::asin(sx);
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0;
    } else {
        ex = std::asin(sx);
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    auto wrap = [](float d) {
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        // Noise just below zero would otherwise read as almost a full turn: -0.0001 becomes
        // 359.9999 and then 0.
        if (d >= 359.9995f) d = 0;
        return d;
    };
    return {wrap(ex * kRad2Deg), wrap(ey * kRad2Deg), wrap(ez * kRad2Deg)};
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    float d = dot(a, b);
    // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(th) approaches 0 and the division below loses precision, so a
    // normalized linear blend is used.
    if (d > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.normalized();
    }
    float th = std::acos(d), s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quat Quat::lookRotation(Vec3 dir, Vec3 up) {
    Vec3 f = dir.normalized();
    if (f.sqrMagnitude() == 0) return {};
    Vec3 r = Vec3::cross(up, f).normalized();
    // When up is parallel to dir their cross product vanishes. For dir (0, 1, 0) with the default
    // up this gives r = (0, 0, 1) and u = (1, 0, 0).
    if (r.sqrMagnitude() == 0) r = Vec3::cross({1, 0, 0}, f).normalized();
    if (r.sqrMagnitude() == 0) r = {1, 0, 0};
    Vec3 u = Vec3::cross(f, r);
    // Rotation matrix with columns r, u, f -> quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
    // Each branch divides by a component known to be large. Looking along (0, 0, -1) gives the
    // diagonal -1, 1, -1 and trace -1, so the m11 branch runs with s = 4 and yields (0, 1, 0, 0),
    // a half turn about y.
    float tr = m00 + m11 + m22;
    Quat q;
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Each rotation column is multiplied by its own scale factor, so a point is scaled, then
    // rotated, then moved. q must be of unit length; it is not normalized here.
    r.m[0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[1] = (2 * (xy + wz)) * s.x;
    r.m[2] = (2 * (xz - wy)) * s.x;
    r.m[3] = 0;
    r.m[4] = (2 * (xy - wz)) * s.y;
    r.m[5] = (1 - 2 * (xx + zz)) * s.y;
    r.m[6] = (2 * (yz + wx)) * s.y;
    r.m[7] = 0;
    r.m[8] = (2 * (xz + wy)) * s.z;
    r.m[9] = (2 * (yz - wx)) * s.z;
    r.m[10] = (1 - 2 * (xx + yy)) * s.z;
    r.m[11] = 0;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    r.m[15] = 1;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int rr = 0; rr < 4; ++rr) {
            float v = 0;
            // Element (row, column) is m[column * 4 + row]. The product applies o first and this
            // matrix second.
            for (int k = 0; k < 4; ++k) v += m[k * 4 + rr] * o.m[c * 4 + k];
            r.m[c * 4 + rr] = v;
        }
    return r;
}

Mat4 Mat4::inverseAffine() const {
    // Inverse of the 3x3 part, then of the translation.
    const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Mat4 r;
    // A zero scale on one axis makes the determinant 0 and leaves no inverse; the result then just
    // undoes the translation.
    if (std::fabs(det) < 1e-20f) {
        r.m[12] = -m[12];
        r.m[13] = -m[13];
        r.m[14] = -m[14];
        return r;
    }
    float inv = 1.0f / det;
    float i00 = A * inv, i01 = -(b * i - c * h) * inv, i02 = (b * f - c * e) * inv;
    float i10 = B * inv, i11 = (a * i - c * g) * inv, i12 = -(a * f - c * d) * inv;
    float i20 = C * inv, i21 = -(a * h - b * g) * inv, i22 = (a * e - b * d) * inv;
    r.m[0] = i00; r.m[4] = i01; r.m[8] = i02;
    r.m[1] = i10; r.m[5] = i11; r.m[9] = i12;
    r.m[2] = i20; r.m[6] = i21; r.m[10] = i22;
    Vec3 t{m[12], m[13], m[14]};
    // The translation has to pass through the inverted 3x3 part, since undoing the move comes
    // before undoing rotation and scale.
    r.m[12] = -(i00 * t.x + i01 * t.y + i02 * t.z);
    r.m[13] = -(i10 * t.x + i11 * t.y + i12 * t.z);
    r.m[14] = -(i20 * t.x + i21 * t.y + i22 * t.z);
    return r;
}

}  // namespace gr
