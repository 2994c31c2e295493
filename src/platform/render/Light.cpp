/*
 * Lights sprites with cone-shaped spots over an ambient colour, either at one point
 * (LightField::at) or per pixel for a whole frame (drawLitFrame). The frame path tabulates each
 * spot, then draws neighbouring lit sprites of equal ambient as one run at full brightness. When a
 * run ends, lightPass multiplies the covered pixels by the light there. A run that opens the frame
 * is drawn straight on the cleared target and gets the background laid under it; later runs pass
 * through a separate layer, so what lies below them is not lit again.
 */
#include "platform/render/Light.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Registry.hpp"
#include "platform/render/Drawable.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SoftRaster.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/World.hpp"

namespace gr {

GR_REGISTER_COMPONENT(Light);

void Light::fields(FieldVisitor& v) {
    v("spotAngle", spotAngle);
    v("range", range);
    v("intensity", intensity);
    v("color", color);
    v("softness", softness);
    v("flat", flat);
    v("planeZ", planeZ);
}

void Light::onEnable() { world().renderer().addLight(this); }
void Light::onDisable() { world().renderer().removeLight(this); }

// Copies the light's values and pose into a Spot, so later changes to the light do not reach this
// field. A light without range, intensity or angle would add nothing and is left out.
void LightField::add(const Light& l) {
    if (l.range <= 0 || l.intensity <= 0 || l.spotAngle <= 0) return;
    const Transform& t = l.gameObject()->transform();
    Spot s;
    s.position = t.position();
    s.forward = t.forward().normalized();
    // A direction of zero length would make each cone test meaningless, so the spot then faces
    // along +z.
    if (s.forward.sqrMagnitude() == 0) s.forward = {0, 0, 1};
    // spotAngle is the full cone in degrees. The upper clamp keeps the half angle at 89.5 degrees
    // or less, where tan is still finite and positive.
    float half = std::clamp(l.spotAngle, 0.01f, 179.0f) * 0.5f * kDeg2Rad;
    float inner = half * (1.0f - std::clamp(l.softness, 0.0f, 1.0f));
    s.cosOuter = std::cos(half);
    // An angle of 60 with softness 0.5 fades between 30 degrees (cosine 0.866) and 15 degrees
    // (cosine 0.966). With softness 0 both cosines would be equal; the small offset keeps the
    // later division by their difference from being by zero.
    s.cosInner = std::max(std::cos(inner), s.cosOuter + 1e-4f);
    s.tanHalf = std::tan(half);
    s.range = l.range;
    s.intensity = l.intensity;
    s.color = l.color;
    s.flat = l.flat;
    s.planeZ = l.planeZ;
    spots.push_back(s);
}

// Sums ambient and the spots at one world point. A flat spot is measured at its own planeZ instead
// of the point's z, so sprites at different depths get the same light from it. The channels are
// capped at 1 only after the sum, and alpha is the ambient's.
Color LightField::at(Vec3 p, Color ambient) const {
    float r = ambient.r, g = ambient.g, b = ambient.b;
    for (const Spot& s : spots) {
        Vec3 v = (s.flat ? Vec3{p.x, p.y, s.planeZ} : p) - s.position;
        float d2 = v.sqrMagnitude();
        if (d2 >= s.range * s.range) continue;
        float d = std::sqrt(d2);
        float k;
        // At the light itself there is no direction to test and d would be a zero divisor, so the
        // point counts as fully lit.
        if (d < 1e-5f) {
            k = 1;
        } else {
            float c = Vec3::dot(v, s.forward) / d;
            if (c <= s.cosOuter) continue;
            float t = std::clamp((c - s.cosOuter) / (s.cosInner - s.cosOuter), 0.0f, 1.0f);
            float q = 1.0f - d2 / (s.range * s.range);
            // A smooth step across the cone's soft edge times a falloff that reaches 0 at the
            // range. On the axis at half the range, q = 1 - 0.25 = 0.75, so k = 0.5625 before
            // intensity.
            k = t * t * (3 - 2 * t) * q * q;
        }
        k *= s.intensity;
        r += s.color.r * k;
        g += s.color.g * k;
        b += s.color.b * k;
    }
    return {std::min(r, 1.0f), std::min(g, 1.0f), std::min(b, 1.0f), ambient.a};
}

// Gives the circle a spot lights on a plane of constant z. False means the plane is out of reach;
// true with a negative radius means that no circle was worked out, so test the sign before using
// it.
bool LightField::footprint(const Spot& s, float planeZ, Vec2& centre, float& radius) {
    if (s.flat) planeZ = s.planeZ;
    float dz = planeZ - s.position.z;
    if (s.forward.z < 0.999f) {
        // A tilted cone meets the plane in an ellipse; stay on the safe side.
        centre = s.position.xy();
        radius = -1;
        return true;
    }
    if (dz <= 0 || dz >= s.range) return false;
    centre = s.position.xy();
    // The cone and the range both limit the circle, and the smaller one wins. With range 10 and dz
    // 6 the range allows 8; a tanHalf of 1 allows 6, so the radius is 6.
    radius = std::min(dz * s.tanHalf, std::sqrt(s.range * s.range - dz * dz));
    return true;
}

}  // namespace gr

// ------------------------------------------------------------------ lit frame

namespace gr {

namespace {

constexpr int kTable = 2048;  // light samples over the squared distance in a spot's disc

// One flat spot as seen on screen: its disc's centre and radius in pixels, and
// the light it adds (0..256 multipliers per channel) by squared distance.
struct ScreenSpot {
    float cx = 0, cy = 0;      // pixels
    float r2 = 0;              // squared disc radius, world units
    float invPpu2 = 0, scale = 0;
    std::vector<std::int32_t> add;  // r, g, b per sample
};

// Tabulates the same formula as LightField::at for a flat spot, indexed by squared distance so
// that the pixel loops need no square root. dz / d is the cosine to the axis only if the spot
// points along +z, which drawLitFrame checks before calling.
bool buildSpot(const LightField::Spot& s, const FrameView& view, ScreenSpot& out) {
    float dz = s.planeZ - s.position.z;
    if (dz <= 0 || dz >= s.range) return false;  // cannot reach the plane: adds nothing
    float r2 = std::min(s.range * s.range - dz * dz, dz * dz * s.tanHalf * s.tanHalf);
    if (r2 <= 0) return false;
    Vec2 c = view.toScreen({s.position.x, s.position.y, s.planeZ});
    out.cx = c.x;
    out.cy = c.y;
    out.r2 = r2;
    out.invPpu2 = 1.0f / (view.ppu * view.ppu);
    out.scale = float(kTable) / r2;
    out.add.assign(std::size_t(kTable) * 3, 0);
    for (int i = 0; i < kTable; ++i) {
        // Each entry is sampled in the middle of its step. With r2 = 4 the scale is 512 entries
        // per squared unit, so a point one unit from the centre falls at about entry 512.
        float rho2 = (float(i) + 0.5f) / out.scale;
        float d2 = rho2 + dz * dz;
        float d = std::sqrt(d2);
        float cosA = dz / d;
        if (cosA <= s.cosOuter || d2 >= s.range * s.range) continue;
        float t = std::clamp((cosA - s.cosOuter) / (s.cosInner - s.cosOuter), 0.0f, 1.0f);
        float q = 1.0f - d2 / (s.range * s.range);
        // 256 stands for a factor of 1. A strong light may exceed it here; the cap comes after all
        // spots are added.
        float k = t * t * (3 - 2 * t) * q * q * s.intensity * 256.0f;
        out.add[std::size_t(i) * 3 + 0] = std::int32_t(std::lround(s.color.r * k));
        out.add[std::size_t(i) * 3 + 1] = std::int32_t(std::lround(s.color.g * k));
        out.add[std::size_t(i) * 3 + 2] = std::int32_t(std::lround(s.color.b * k));
    }
    return true;
}

// Multipliers must stay within 0..256, or a channel spills into its neighbour. 256 leaves a
// channel as it is (255 * 256 >> 8 = 255), and 128 turns 200 into 100.
inline std::uint32_t scaleRgb(std::uint32_t p, std::uint32_t mr, std::uint32_t mg, std::uint32_t mb) {
    std::uint32_t r = (((p >> 16) & 255) * mr) >> 8;
    std::uint32_t g = (((p >> 8) & 255) * mg) >> 8;
    std::uint32_t b = ((p & 255) * mb) >> 8;
    return (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

// dst = src + dst * (1 - src.a), premultiplied.
inline std::uint32_t overPx(std::uint32_t s, std::uint32_t d) {
    std::uint32_t a = s >> 24;
    if (a == 255) return s;
    // Counting from 256 makes a clear source keep the target exactly. With premultiplied input the
    // sum cannot overflow: alpha 128 over white gives 128 + (255 * 128 >> 8) = 128 + 127 = 255.
    std::uint32_t ia = 256 - a;
    // Two channels share one multiplication; 255 * 256 still fits in the 16 bits each of them has.
    std::uint32_t rb = (((d & 0x00FF00FFu) * ia) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = (((d >> 8) & 0x00FF00FFu) * ia) & 0xFF00FF00u;
    return s + rb + ag;
}

// Whole pixels, with x1 and y1 just outside the box.
struct Box {
    int x0, y0, x1, y1;
};

// n pixels times constant 0..256 multipliers (alpha kept); with under set, then
// over that opaque colour.
void scaleSpan(std::uint32_t* p, int n, std::uint32_t mr, std::uint32_t mg, std::uint32_t mb, const std::uint32_t* under) {
    // Counts the pixels already done, so the plain loop at the end takes the leftovers, or the
    // whole span without SSE2.
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Arguments run from the highest lane down, which matches blue in a pixel's lowest byte. The
    // 256 in the alpha lanes leaves alpha unchanged.
    const __m128i mult = _mm_set_epi16(256, short(mr), short(mg), short(mb), 256, short(mr), short(mg), short(mb));
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        if (!under && _mm_movemask_epi8(_mm_cmpeq_epi32(v, zero)) == 0xFFFF) continue;  // clear stays clear
        // Bytes are widened to 16 bits first; the largest product, 255 * 256 = 65280, fits when
        // the shift treats it as unsigned.
        __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), mult), 8);
        __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), mult), 8);
        __m128i r = _mm_packus_epi16(lo, hi);
        // Four opaque pixels hide the colour below and can be stored directly. If one of them is
        // not opaque, all four go through overPx.
        if (under && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(v, opaque), opaque)) != 0xFFFF) {
            alignas(16) std::uint32_t t[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(t), r);
            for (int k = 0; k < 4; ++k) p[i + k] = overPx(t[k], *under);
            continue;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), r);
    }
#endif
    for (; i < n; ++i) {
        std::uint32_t v = scaleRgb(p[i], mr, mg, mb);
        p[i] = under ? overPx(v, *under) : v;
    }
}

#if defined(__SSE2__)
// Pixels [x, e) of a row four at a time (x is left where the scalar tail
// starts): light(x, m) adds each pixel's light to m (starting at the ambient's
// multipliers); then the same integer steps as scaleRgb and overPx (whose add
// carries as it does).
template <class Light4>
void lightFour(std::uint32_t* row, int& x, int e, std::uint32_t ar, std::uint32_t ag, std::uint32_t ab,
               const std::uint32_t* under, Light4&& light) {
    const __m128i zero = _mm_setzero_si128();
    // The background widened to 16 bits per channel, two copies side by side, ready to be weighted
    // for two pixels at once.
    const __m128i bg16 = under ? _mm_unpacklo_epi8(_mm_set1_epi32(int(*under)), zero) : zero;
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    for (; x + 4 <= e; x += 4) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        if (!under && _mm_movemask_epi8(_mm_cmpeq_epi32(v, zero)) == 0xFFFF) continue;  // clear stays clear
        std::int32_t m[4][3];
        // Order is red, green, blue; the light callback has to add in the same order.
        for (auto& p : m) p[0] = std::int32_t(ar), p[1] = std::int32_t(ag), p[2] = std::int32_t(ab);
        light(x, m);
        // Capped only after the callback has added all its light, as in the plain loops.
        auto lim = [](std::int32_t v) { return short(std::min(v, 256)); };
        __m128i mlo = _mm_set_epi16(256, lim(m[1][0]), lim(m[1][1]), lim(m[1][2]), 256, lim(m[0][0]), lim(m[0][1]), lim(m[0][2]));
        __m128i mhi = _mm_set_epi16(256, lim(m[3][0]), lim(m[3][1]), lim(m[3][2]), 256, lim(m[2][0]), lim(m[2][1]), lim(m[2][2]));
        __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), mlo), 8);
        __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), mhi), 8);
        __m128i r = _mm_packus_epi16(lo, hi);
        if (under && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(v, opaque), opaque)) != 0xFFFF) {
            __m128i ia = _mm_sub_epi32(_mm_set1_epi32(256), _mm_srli_epi32(r, 24));
            __m128i ia16 = _mm_packs_epi32(ia, ia);
            // Repeats each pixel's weight so that the two unpacks below spread it over all four of
            // its channels.
            __m128i pairs = _mm_unpacklo_epi16(ia16, ia16);
            __m128i ulo = _mm_srli_epi16(_mm_mullo_epi16(bg16, _mm_unpacklo_epi32(pairs, pairs)), 8);
            __m128i uhi = _mm_srli_epi16(_mm_mullo_epi16(bg16, _mm_unpackhi_epi32(pairs, pairs)), 8);
            r = _mm_add_epi32(r, _mm_packus_epi16(ulo, uhi));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), r);
    }
}
#endif

// Multiplies the pixels of a box by the light there (ambient plus the spots);
// with under set, then lays them over that opaque colour.
void lightPass(std::uint32_t* px, int pitch, const Box& b, const std::vector<ScreenSpot>& spots, Color ambient,
               const std::uint32_t* under) {
    // Ambient as a whole-number multiplier: 0.5 becomes 128, and 1 becomes 256, which leaves
    // pixels unchanged.
    const std::uint32_t ar = std::uint32_t(std::lround(std::clamp(ambient.r, 0.0f, 1.0f) * 256));
    const std::uint32_t ag = std::uint32_t(std::lround(std::clamp(ambient.g, 0.0f, 1.0f) * 256));
    const std::uint32_t ab = std::uint32_t(std::lround(std::clamp(ambient.b, 0.0f, 1.0f) * 256));
    // When set, the stretch reached by spots is worked out by the plain loops alone.
    [[maybe_unused]] const bool reference = SoftRaster::referenceSpans();
    for (int y = b.y0; y < b.y1; ++y) {
        std::uint32_t* row = px + std::size_t(y) * std::size_t(pitch);
        float yc = float(y) + 0.5f;
        // The row's stretch some disc reaches; the rest is ambient alone.
        int a = b.x1, e = b.x0;
        for (const ScreenSpot& s : spots) {
            // Squared distance from the row to the spot's centre in world units, to compare with
            // r2. A row at or beyond the radius gets nothing from this spot.
            float dy2 = (yc - s.cy) * (yc - s.cy) * s.invPpu2;
            if (dy2 >= s.r2) continue;
            // Half the disc's width on this row, back in pixels: with r2 = 4 at 72 pixels per
            // unit, the row through the centre gives 2 * 72 = 144.
            float half = std::sqrt((s.r2 - dy2) / s.invPpu2);
            // The 0.5 turns pixel centres into indices, and rounding outwards includes the edge
            // pixels. Clamping happens before the conversion to int, so a huge disc cannot
            // overflow it.
            float lo = std::clamp(std::floor(s.cx - half - 0.5f), float(b.x0), float(b.x1));
            float hi = std::clamp(std::ceil(s.cx + half - 0.5f) + 1, float(b.x0), float(b.x1));
            a = std::min(a, int(lo));
            e = std::max(e, int(hi));
        }
        a = std::clamp(a, b.x0, b.x1);
        // On a row no disc reaches, a is b.x1 and e is still b.x0; raising e to a hands the whole
        // row to the first scaleSpan and nothing to the last.
        e = std::clamp(e, a, b.x1);
        scaleSpan(row + b.x0, a - b.x0, ar, ag, ab, under);
        if (spots.size() == 1) {
            const ScreenSpot& s = spots.front();
            // Folds pixels to world units and world units to table entries into one factor, so dy2
            // here is in table entries, unlike the one above. At 72 pixels per unit and 512
            // entries per squared unit, 72 pixels from the centre is about entry 512.
            const float k = s.invPpu2 * s.scale, dy2 = (yc - s.cy) * (yc - s.cy) * k;
            const std::int32_t* table = s.add.data();
            // lightFour moves x forward in fours and the plain loop continues from there up to e.
            int x = a;
#if defined(__SSE2__)
            if (!reference)
                lightFour(row, x, e, ar, ag, ab, under, [&](int x0, std::int32_t (&m)[4][3]) {
                    __m128 xf = _mm_add_ps(_mm_cvtepi32_ps(_mm_setr_epi32(x0, x0 + 1, x0 + 2, x0 + 3)), _mm_set1_ps(0.5f));
                    __m128 dx = _mm_sub_ps(xf, _mm_set1_ps(s.cx));
                    alignas(16) std::int32_t idx[4];
                    _mm_store_si128(reinterpret_cast<__m128i*>(idx),
                                    _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_mul_ps(dx, dx), _mm_set1_ps(k)),
                                                                _mm_set1_ps(dy2))));
                    for (int j = 0; j < 4; ++j)
                        if (idx[j] < kTable)
                            for (int c = 0; c < 3; ++c) m[j][c] += table[std::size_t(idx[j]) * 3 + std::size_t(c)];
                });
#endif
            for (; x < e; ++x) {
                float dx = float(x) + 0.5f - s.cx;
                int i = int(dx * dx * k + dy2);
                std::uint32_t v = row[x];
                // The stretch was rounded outwards, so a pixel in it can lie past the end of the
                // table; it gets ambient alone.
                if (i < kTable) {
                    const std::int32_t* t = table + std::size_t(i) * 3;
                    v = scaleRgb(v, std::uint32_t(std::min(std::int32_t(ar) + t[0], 256)),
                                 std::uint32_t(std::min(std::int32_t(ag) + t[1], 256)),
                                 std::uint32_t(std::min(std::int32_t(ab) + t[2], 256)));
                } else {
                    v = scaleRgb(v, ar, ag, ab);
                }
                row[x] = under ? overPx(v, *under) : v;
            }
        } else {
            int x = a;
#if defined(__SSE2__)
            if (!reference)
                lightFour(row, x, e, ar, ag, ab, under, [&](int x0, std::int32_t (&m)[4][3]) {
                    __m128 xc = _mm_add_ps(_mm_cvtepi32_ps(_mm_setr_epi32(x0, x0 + 1, x0 + 2, x0 + 3)), _mm_set1_ps(0.5f));
                    for (const ScreenSpot& s : spots) {
                        __m128 dx = _mm_sub_ps(xc, _mm_set1_ps(s.cx));
                        float dyc = (yc - s.cy) * (yc - s.cy);
                        __m128 rho2 = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_set1_ps(dyc)), _mm_set1_ps(s.invPpu2));
                        alignas(16) std::int32_t idx[4];
                        _mm_store_si128(reinterpret_cast<__m128i*>(idx), _mm_cvttps_epi32(_mm_mul_ps(rho2, _mm_set1_ps(s.scale))));
                        for (int j = 0; j < 4; ++j)
                            if (idx[j] < kTable)
                                for (int c = 0; c < 3; ++c) m[j][c] += s.add[std::size_t(idx[j]) * 3 + std::size_t(c)];
                    }
                });
#endif
            for (; x < e; ++x) {
                std::int32_t mr = std::int32_t(ar), mg = std::int32_t(ag), mb = std::int32_t(ab);
                float xc = float(x) + 0.5f;
                // All spots are added before the cap, so their order does not matter: ambient 64
                // plus 150 and 100 makes 314, used as 256.
                for (const ScreenSpot& s : spots) {
                    float rho2 = ((xc - s.cx) * (xc - s.cx) + (yc - s.cy) * (yc - s.cy)) * s.invPpu2;
                    int i = int(rho2 * s.scale);
                    if (i >= kTable) continue;
                    const std::int32_t* t = &s.add[std::size_t(i) * 3];
                    mr += t[0], mg += t[1], mb += t[2];
                }
                std::uint32_t v = scaleRgb(row[x], std::uint32_t(std::min(mr, 256)), std::uint32_t(std::min(mg, 256)),
                                           std::uint32_t(std::min(mb, 256)));
                row[x] = under ? overPx(v, *under) : v;
            }
        }
        scaleSpan(row + e, b.x1 - e, ar, ag, ab, under);
    }
}

// Null unless the drawable is a sprite whose material is lit; drawLitFrame uses this to split the
// list into runs.
SpriteRenderer* litSprite(Drawable* d) {
    auto* r = dynamic_cast<SpriteRenderer*>(d);
    if (!r) return nullptr;
    Material* m = r->materialAsset();
    return m && m->lit() ? r : nullptr;
}

// Alpha is left out because lightPass uses only the three colour channels of the ambient.
bool sameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

}  // namespace

bool drawLitFrame(SoftRaster& raster, std::uint32_t* pixels, int width, int height, int pitchBytes, DrawContext& ctx,
                  const std::vector<Drawable*>& list, Color background, std::uint64_t& pixelsTouched) {
    const FrameView& view = *ctx.view;
    if (!view.hasCamera || !ctx.lights || width <= 0 || height <= 0) return false;
    bool any = false;
    for (Drawable* d : list)
        if (litSprite(d)) {
            any = true;
            break;
        }
    // From here on the list has at least one entry, which list.front() below depends on.
    if (!any) return false;
    // An unrotated orthographic view: screen x, y follow world x, y alone.
    Vec2 o = view.toScreen({0, 0, 0}), ex = view.toScreen({1, 0, 0}) - o, ey = view.toScreen({0, 1, 0}) - o,
         ez = view.toScreen({0, 0, 1}) - o;
    // At 72 pixels per unit, one world unit must move a point 72 pixels along x, 72 up (negative,
    // as y runs down) and not at all along z, within 0.072 pixels. Then a pixel's distance to a
    // spot can be found without knowing the sprite's depth.
    float tol = 1e-3f * view.ppu;
    if (std::fabs(ex.x - view.ppu) > tol || std::fabs(ex.y) > tol || std::fabs(ey.x) > tol ||
        std::fabs(ey.y + view.ppu) > tol || std::fabs(ez.x) > tol || std::fabs(ez.y) > tol)
        return false;
    thread_local std::vector<ScreenSpot> spots;
    spots.clear();
    for (const LightField::Spot& s : ctx.lights->spots) {
        // One spot that is not flat, or is tilted, rules out the whole frame: its light would
        // depend on more than the distance from a centre on screen.
        if (!s.flat || s.forward.z < 0.9999f) return false;
        ScreenSpot ss;
        if (buildSpot(s, view, ss)) spots.push_back(std::move(ss));
    }

    const int pitch = pitchBytes / 4;
    thread_local std::vector<std::uint32_t> layer;
    // The layer is cleared only when its size changes. Between runs it must be all zero, which
    // endRun restores by wiping the pixels it copies, so a run may draw only inside the box it
    // reports.
    if (layer.size() != std::size_t(width) * std::size_t(height)) layer.assign(std::size_t(width) * std::size_t(height), 0);
    const std::uint32_t bg = 0xFF000000u | (std::uint32_t(std::lround(std::clamp(background.r, 0.0f, 1.0f) * 255)) << 16) |
                             (std::uint32_t(std::lround(std::clamp(background.g, 0.0f, 1.0f) * 255)) << 8) |
                             std::uint32_t(std::lround(std::clamp(background.b, 0.0f, 1.0f) * 255));

    pixelsTouched = 0;
    [[maybe_unused]] const bool reference = SoftRaster::referenceSpans();
    raster.setTarget(pixels, width, height, pitchBytes);
    // The frame starts clear when a lit run comes first; the background goes under it.
    bool firstOnFrame = litSprite(list.front()) != nullptr;
    // Cleared to transparent, not to the background, so that alpha still shows lightPass where the
    // sprites left the background visible.
    if (firstOnFrame)
        for (int y = 0; y < height; ++y) std::fill_n(pixels + std::size_t(y) * std::size_t(pitch), width, 0u);
    else
        raster.clear({background.r, background.g, background.b, 1});

    LitBox box;
    bool inRun = false, onLayer = false;
    Color runAmbient;
    // Finishes the open run: lights its box, merges it into the frame and points the raster back
    // at the frame. It does nothing when no run is open, so it can be called after the loop in any
    // case.
    auto endRun = [&] {
        if (!inRun) return;
        inRun = false;
        // Must be reset before the next drawable, or that one would also leave its light to a pass
        // that is already over.
        ctx.deferredLight = nullptr;
        pixelsTouched += raster.pixelsTouched();
        // Clamped as floats first: a run that drew nothing leaves the box empty (and huge).
        auto px = [](float v, int hi) { return int(std::clamp(v, 0.0f, float(hi))); };
        Box b{0, 0, 0, 0};
        // One extra pixel on each side takes in soft edges, then the box is cut to the target. An
        // empty run keeps the zero box, so nothing is lit, yet a first run still fills the frame
        // with the background.
        if (!box.empty())
            b = {px(std::floor(box.x0) - 1, width), px(std::floor(box.y0) - 1, height), px(std::ceil(box.x1) + 1, width),
                 px(std::ceil(box.y1) + 1, height)};
        if (onLayer) {
            // No background here: the layer has to keep its alpha to be laid over the frame
            // afterwards.
            lightPass(layer.data(), width, b, spots, runAmbient, nullptr);
            for (int y = b.y0; y < b.y1; ++y) {
                std::uint32_t* l = layer.data() + std::size_t(y) * std::size_t(width);
                std::uint32_t* d = pixels + std::size_t(y) * std::size_t(pitch);
#if defined(__SSE2__)
                const __m128i zero = _mm_setzero_si128();
#endif
                for (int x = b.x0; x < b.x1;) {
#if defined(__SSE2__)
                    if (x + 4 <= b.x1 && !reference) {
                        // Most of a layer's box is clear: skip it four pixels at a time.
                        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(l + x));
                        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) {
                            x += 4;
                            continue;
                        }
                        // overPx on four pixels: a clear one leaves its target as it is, an
                        // opaque one weighs it by 1/256 (nothing), and the add carries as there.
                        __m128i ia = _mm_sub_epi32(_mm_set1_epi32(256), _mm_srli_epi32(s, 24));
                        __m128i ia16 = _mm_packs_epi32(ia, ia);
                        __m128i pairs = _mm_unpacklo_epi16(ia16, ia16);
                        __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
                        __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi32(pairs, pairs)), 8);
                        __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi32(pairs, pairs)), 8);
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_add_epi32(s, _mm_packus_epi16(lo, hi)));
                        // Wiped at once, so the next run finds the layer clear.
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(l + x), zero);
                        x += 4;
                        continue;
                    }
#endif
                    if (l[x]) {
                        d[x] = overPx(l[x], d[x]);
                        l[x] = 0;
                    }
                    ++x;
                }
            }
            raster.setTarget(pixels, width, height, pitchBytes);
        } else {
            // The first run, drawn on the clear frame: the background goes under it,
            // and fills what it did not reach.
            lightPass(pixels, pitch, b, spots, runAmbient, firstOnFrame ? &bg : nullptr);
            if (firstOnFrame)
                for (int y = 0; y < height; ++y) {
                    std::uint32_t* d = pixels + std::size_t(y) * std::size_t(pitch);
                    if (y < b.y0 || y >= b.y1) {
                        std::fill_n(d, width, bg);
                        continue;
                    }
                    // Only the strips beside the box are filled; inside it, lightPass has already
                    // put the background under the sprites.
                    std::fill_n(d, b.x0, bg);
                    std::fill_n(d + b.x1, width - b.x1, bg);
                }
            raster.setTarget(pixels, width, height, pitchBytes);
        }
        firstOnFrame = false;
        // Emptied so that the next run measures only its own sprites.
        box = {};
    };

    bool drawnYet = false;
    // For lit A and B of equal ambient, unlit C, then lit D: A and B form a run on the frame, C
    // ends it and draws on top of the result, and D opens a run on the layer.
    for (Drawable* d : list) {
        SpriteRenderer* lit = litSprite(d);
        // lightPass takes one ambient for the whole run, so a change of ambient closes it; the
        // test below then opens a new run for the same sprite.
        if (lit && inRun && !sameColor(lit->materialAsset()->ambient, runAmbient)) endRun();
        if (lit && !inRun) {
            inRun = true;
            runAmbient = lit->materialAsset()->ambient;
            // Once something has been drawn, the run needs the layer, because multiplying the
            // frame itself would darken what is already there.
            onLayer = drawnYet;
            pixelsTouched += raster.pixelsTouched();
            if (onLayer)
                raster.setTarget(layer.data(), width, height, width * 4);
            else
                raster.setTarget(pixels, width, height, pitchBytes);
            // While this is set, sprites draw at full brightness and the box gathers the area they
            // cover.
            ctx.deferredLight = &box;
        } else if (!lit && inRun) {
            endRun();
        }
        // A drawable that throws is logged and the rest of the frame still draws.
        try {
            d->draw(ctx);
        } catch (const std::exception& e) {
            Log::error(std::string("render: ") + e.what());
        }
        drawnYet = true;
    }
    // The list can end inside a run, which would otherwise stay unlit or never leave the layer.
    endRun();
    ctx.deferredLight = nullptr;
    pixelsTouched += raster.pixelsTouched();
    return true;
}

}  // namespace gr
