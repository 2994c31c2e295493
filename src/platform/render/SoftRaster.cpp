/*
 * Draws quads, triangles, meshes and line pieces into a 32-bit ARGB buffer on the CPU, with
 * colours premultiplied by alpha. setTarget() comes first. quad() and triangle() then work out how
 * texel coordinates and colour change per pixel, pick a span function for their mix of texture,
 * colour and blending, and let fillPolygon() call it for the covered part of each row. Images need
 * premultiplied texels; premultiplyInto() makes them and has findSolidRuns() note where they are
 * opaque or clear, which lets spans copy or skip pixels. A switch per thread turns most of these
 * shortcuts off.
 */
#include "platform/render/SoftRaster.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gr {

namespace {

// How a span is coloured: texels as they are, one set of multipliers for the whole span, or
// multipliers that step with each pixel. They serve as template arguments, so the choice is made
// outside the pixel loops.
constexpr int kNoColor = 0, kUniform = 1, kInterp = 2;

// When on, texSpan() goes without the ink box, the filtered SSE2 path and the single row copy.
// Being thread_local, it has to be set on the thread that draws.
thread_local bool gReferenceSpans = false;

inline std::uint32_t clampByte(int v) { return std::uint32_t(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// dst = src + dst * (1 - src.a), both premultiplied.
inline std::uint32_t over(std::uint32_t s, std::uint32_t d) {
    // 256 - alpha, so that alpha 0 keeps dst exactly (x * 256 >> 8). For a above 0, 255 * (256 -
    // a) >> 8 is 255 - a, so a source whose channels stay within its alpha cannot carry into the
    // next channel: a = 128 leaves at most 127 of dst. Two channels share one multiplication, with
    // 8 spare bits above each.
    std::uint32_t ia = 256 - (s >> 24);
    std::uint32_t rb = (((d & 0x00FF00FFu) * ia) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = (((d >> 8) & 0x00FF00FFu) * ia) & 0xFF00FF00u;
    return s + rb + ag;
}

// Sums stop at 255, as 200 + 100 does, instead of carrying into the next channel. The source's
// alpha is not used and the target keeps its own.
inline std::uint32_t addSat(std::uint32_t s, std::uint32_t d) {
    std::uint32_t r = std::min<std::uint32_t>(255, ((d >> 16) & 255) + ((s >> 16) & 255));
    std::uint32_t g = std::min<std::uint32_t>(255, ((d >> 8) & 255) + ((s >> 8) & 255));
    std::uint32_t b = std::min<std::uint32_t>(255, (d & 255) + (s & 255));
    return (d & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

// Premultiplied texel times a premultiplied colour given as 0..256 multipliers.
inline std::uint32_t modulate(std::uint32_t s, int ca, int cr, int cg, int cb) {
    // A multiplier of 256 leaves a channel unchanged (255 * 256 >> 8 = 255), and 128 turns 200
    // into 100.
    std::uint32_t a = ((s >> 24) * std::uint32_t(ca)) >> 8;
    std::uint32_t r = (((s >> 16) & 255) * std::uint32_t(cr)) >> 8;
    std::uint32_t g = (((s >> 8) & 255) * std::uint32_t(cg)) >> 8;
    std::uint32_t b = ((s & 255) * std::uint32_t(cb)) >> 8;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

inline std::uint32_t grey(std::uint32_t s) {
    // The weights add up to 256, so white stays 255 and the grey of a premultiplied texel stays
    // within its alpha.
    std::uint32_t l = (77 * ((s >> 16) & 255) + 150 * ((s >> 8) & 255) + 29 * (s & 255)) >> 8;
    return (s & 0xFF000000u) | (l << 16) | (l << 8) | l;
}

// Attributes of one span, in fixed point: texel coordinates 16.16, colour
// channels as 0..256 multipliers with 16 fractional bits.
struct SpanState {
    // 2.5 texels are stored as 2.5 * 65536 = 163840, and a full colour channel as 256 << 16.
    int u, v, du, dv;
    int c[4], dc[4];  // a, r, g, b
};

inline std::uint32_t blendPixel(std::uint32_t src, std::uint32_t dst, BlendMode b) {
    // The shortcut gives what over() would: at alpha 255 the target is multiplied by 1 and shifted
    // down to 0.
    if (b == BlendMode::Alpha) return (src >> 24) == 255 ? src : over(src, dst);
    return addSat(src, dst);
}

// --- runs: n source pixels (premultiplied) onto n target pixels ---

// src over dst.
void blendRun(std::uint32_t* d, const std::uint32_t* src, int n) {
    // Takes four pixels at a time with SSE2; the plain loop at the end does the last one to three,
    // or the whole run without SSE2. Both agree as long as no source channel exceeds its alpha,
    // which premultiplied texels guarantee.
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), k256 = _mm_set1_epi32(256), k255 = _mm_set1_epi32(255);
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;  // all clear
        __m128i alpha = _mm_srli_epi32(s, 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, k255)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), s);  // all opaque
            continue;
        }
        // Each pixel's 256 - alpha has to stand in all four of its 16-bit channel lanes. The
        // unpacks double it twice, so iaLo holds the values of pixels 0 and 1 four times each, and
        // iaHi those of pixels 2 and 3.
        __m128i ia = _mm_sub_epi32(k256, alpha);
        __m128i ia16 = _mm_packs_epi32(ia, ia);          // a0 a1 a2 a3 a0 a1 a2 a3
        __m128i pairs = _mm_unpacklo_epi16(ia16, ia16);  // a0 a0 a1 a1 a2 a2 a3 a3
        __m128i iaLo = _mm_unpacklo_epi32(pairs, pairs), iaHi = _mm_unpackhi_epi32(pairs, pairs);
        __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        // 255 * 256 = 65280 still fits 16 unsigned bits, and the logical shift reads it as
        // unsigned.
        __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), iaLo), 8);
        __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), iaHi), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_adds_epu8(s, _mm_packus_epi16(lo, hi)));
    }
#endif
    for (; i < n; ++i) {
        std::uint32_t p = src[i];
        if (p == 0) continue;
        d[i] = (p >> 24) == 255 ? p : over(p, d[i]);
    }
}

// Opaque texels over anything: a plain copy. Out of line, so that the library's
// wide copy does it whatever the compiler knows of n.
[[gnu::noinline]] void copyRun(std::uint32_t* d, const std::uint32_t* src, int n) {
    std::memcpy(d, src, std::size_t(n) * 4);
}

// src times a colour (0..256 multipliers a, r, g, b), then over dst.
void blendRunTinted(std::uint32_t* d, const std::uint32_t* src, int n, const int m[4]) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), k256 = _mm_set1_epi16(256);
    // _mm_set_epi16 lists the highest lane first, while an ARGB word lies in memory as b, g, r, a.
    // So alpha belongs in lanes 3 and 7.
    const __m128i mult = _mm_set_epi16(short(m[0]), short(m[1]), short(m[2]), short(m[3]), short(m[0]), short(m[1]),
                                       short(m[2]), short(m[3]));
    auto two = [&](__m128i s16, __m128i d16) {
        s16 = _mm_srli_epi16(_mm_mullo_epi16(s16, mult), 8);
        // Spreads each pixel's alpha over its four lanes. It has to be the alpha after the tint,
        // as that decides how much of the target remains.
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        __m128i t = _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(k256, a)), 8);
        return _mm_add_epi16(s16, t);
    };
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;
        __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i lo = two(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(dv, zero));
        __m128i hi = two(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(dv, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        std::uint32_t p = src[i];
        if (p == 0) continue;
        p = modulate(p, m[0], m[1], m[2], m[3]);
        // A weak tint can bring a texel down to 0, which would leave the target as it is.
        if (p) d[i] = over(p, d[i]);
    }
}

// src (optionally tinted) added onto dst.
void addRun(std::uint32_t* d, const std::uint32_t* src, int n, const int* m) {
    for (int i = 0; i < n; ++i) {
        std::uint32_t p = src[i];
        if (p == 0) continue;
        // Null multipliers mean untinted.
        if (m) p = modulate(p, m[0], m[1], m[2], m[3]);
        d[i] = addSat(p, d[i]);
    }
}

// a + (b - a) * f / 256 on all four channels at once.
[[maybe_unused]] inline std::uint32_t lerpPixel(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    // The weights add up to 256, so a mix cannot pass 255: with f = 64, channels of 100 and 200
    // give (100 * 192 + 200 * 64) >> 8 = 125.
    std::uint32_t g = 256 - f;
    std::uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u;
    return rb | ag;
}

// lerpPixel(lerpPixel(p00, p10, fx), lerpPixel(p01, p11, fx), fy), to the bit:
// every product and sum stays below 2^16, so 16-bit lanes hold them exactly.
inline std::uint32_t bilerp(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11,
                            std::uint32_t fx, std::uint32_t fy) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // One register per row, with the left texel in the low four lanes and the right texel in the
    // high four.
    __m128i top = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(p00)), _mm_cvtsi32_si128(int(p10))), zero);
    __m128i bot = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(p01)), _mm_cvtsi32_si128(int(p11))), zero);
    // The left texel is weighted by 256 - fx and the right one by fx. Adding each register to its
    // own upper half below sums the two.
    __m128i wx = _mm_unpacklo_epi64(_mm_set1_epi16(short(256 - fx)), _mm_set1_epi16(short(fx)));
    top = _mm_mullo_epi16(top, wx);
    bot = _mm_mullo_epi16(bot, wx);
    top = _mm_srli_epi16(_mm_add_epi16(top, _mm_srli_si128(top, 8)), 8);
    bot = _mm_srli_epi16(_mm_add_epi16(bot, _mm_srli_si128(bot, 8)), 8);
    // The two mixed rows now take the places of left and right, and the same steps weigh them by
    // fy.
    __m128i v = _mm_unpacklo_epi64(top, bot);
    v = _mm_mullo_epi16(v, _mm_unpacklo_epi64(_mm_set1_epi16(short(256 - fy)), _mm_set1_epi16(short(fy))));
    v = _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_si128(v, 8)), 8);
    return std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
#else
    return lerpPixel(lerpPixel(p00, p10, fx), lerpPixel(p01, p11, fx), fy);
#endif
}

// Texels handled per round in texSpan(), which keeps its buffer on the stack at 512 * 4 = 2048
// bytes.
constexpr int kChunk = 512;

#if defined(__SSE2__)
// A filtered span laid over the target in one pass, two pixels to a register:
// the same arithmetic as bilerp, then blendRunTinted (or blendRun), to the bit.
// m: 0..256 multipliers a, r, g, b (all 256 untinted). Clamp: some tap may
// fall outside the image (otherwise none does, and clamping changes nothing).
// FixedRow: v does not change along the span (an upright picture), so both
// rows and the vertical weight are found once.
template <bool Clamp, bool FixedRow>
void filteredOver(std::uint32_t* d, int n, const SoftImage* img, SpanState s, const int m[4]) {
    // Without Clamp the caller must have made sure that every tap lies inside the image, as
    // texSpan() does with keepWhere(); the rows are then indexed without a check.
    const std::uint32_t* tp = img->px.data();
    const int tw = img->w, wm = img->w - 1, hm = img->h - 1;
    const __m128i zero = _mm_setzero_si128(), k256 = _mm_set1_epi16(256);
    const __m128i mult = _mm_set_epi16(short(m[0]), short(m[1]), short(m[2]), short(m[3]), short(m[0]), short(m[1]),
                                       short(m[2]), short(m[3]));
    struct Taps {
        std::uint32_t p00, p10, p01, p11;
        int fx, fy;
    };
    auto rowOf = [&](int y) {
        if constexpr (Clamp) y = y < 0 ? 0 : (y > hm ? hm : y);
        return tp + y * tw;
    };
    // Texel centres lie at half coordinates, so half a texel (32768) is taken off first. A
    // coordinate of 3.0 is 196608 - 32768 = 163840, which is texel 2 with a weight of 128 for
    // texel 3: half of each.
    const int fixedV = s.v - 32768;
    const std::uint32_t* fixedR0 = FixedRow ? rowOf(fixedV >> 16) : nullptr;
    const std::uint32_t* fixedR1 = FixedRow ? rowOf((fixedV >> 16) + 1) : nullptr;
    auto taps = [&](int u, int v) {
        int uu = u - 32768, vv = v - 32768;
        int x0 = uu >> 16, x1 = x0 + 1;
        // The two taps are clamped separately, so past an edge both land on the edge texel.
        if constexpr (Clamp) {
            x0 = x0 < 0 ? 0 : (x0 > wm ? wm : x0);
            x1 = x1 < 0 ? 0 : (x1 > wm ? wm : x1);
        }
        const std::uint32_t* r0;
        const std::uint32_t* r1;
        if constexpr (FixedRow) {
            r0 = fixedR0;
            r1 = fixedR1;
            vv = fixedV;
        } else {
            r0 = rowOf(vv >> 16);
            r1 = rowOf((vv >> 16) + 1);
        }
        return Taps{r0[x0], r0[x1], r1[x0], r1[x1], (uu >> 8) & 255, (vv >> 8) & 255};
    };
    auto lanes = [&](std::uint32_t a, std::uint32_t b) {
        return _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(a)), _mm_cvtsi32_si128(int(b))), zero);
    };
    // Pixels a and b (b may repeat a) over the two target pixels in t.
    auto two = [&](const Taps& a, const Taps& b, __m128i t) {
        // The low four lanes belong to pixel a and the high four to pixel b, so each pixel keeps
        // its own weights.
        __m128i wx = _mm_unpacklo_epi64(_mm_set1_epi16(short(a.fx)), _mm_set1_epi16(short(b.fx)));
        __m128i wy = _mm_unpacklo_epi64(_mm_set1_epi16(short(a.fy)), _mm_set1_epi16(short(b.fy)));
        __m128i wx0 = _mm_sub_epi16(k256, wx), wy0 = _mm_sub_epi16(k256, wy);
        // Mixes along x within each row, then between the rows. The shift by 8 after each step
        // comes where bilerp() has it, so the rounding is the same.
        __m128i top = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(lanes(a.p00, b.p00), wx0), _mm_mullo_epi16(lanes(a.p10, b.p10), wx)), 8);
        __m128i bot = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(lanes(a.p01, b.p01), wx0), _mm_mullo_epi16(lanes(a.p11, b.p11), wx)), 8);
        __m128i v = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, wy0), _mm_mullo_epi16(bot, wy)), 8);
        // Multipliers of 256 leave v unchanged, so untinted spans need no variant of their own.
        v = _mm_srli_epi16(_mm_mullo_epi16(v, mult), 8);
        __m128i al = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        __m128i under = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), _mm_sub_epi16(k256, al)), 8);
        return _mm_packus_epi16(_mm_add_epi16(v, under), zero);
    };
    // Four zero taps mix to zero, which draws nothing, so such pixels can skip the arithmetic.
    auto clear = [](const Taps& t) { return (t.p00 | t.p10 | t.p01 | t.p11) == 0; };
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        Taps a = taps(s.u, s.v);
        Taps b = taps(s.u + s.du, s.v + s.dv);
        s.u += 2 * s.du;
        s.v += 2 * s.dv;
        if (clear(a) && clear(b)) continue;
        __m128i t = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + i));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + i), two(a, b, t));
    }
    // An odd last pixel is passed as both halves of a pair, and one result is stored. A full pair
    // would read and write one target pixel past the span.
    if (i < n) {
        Taps a = taps(s.u, s.v);
        if (!clear(a)) d[i] = std::uint32_t(_mm_cvtsi128_si32(two(a, a, _mm_cvtsi32_si128(int(d[i])))));
    }
}
#endif

// C++ division cuts toward zero, but positions left of the image have to round down: floorDiv(-1,
// 65536) is -1, not 0.
inline long long floorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }  // b > 0
inline long long ceilDiv(long long a, long long b) { return -floorDiv(-a, b); }

// Narrows [i0, i1) to the steps i where lo <= a + i * da < hi.
inline void keepWhere(long long a, long long da, long long lo, long long hi, long long& i0, long long& i1) {
    // A constant value keeps all steps or none. Otherwise the distances to the bounds are divided
    // by the step: a = -40, da = 16, lo = 0, hi = 64 give i0 = ceil(40 / 16) = 3 and i1 =
    // floor(103 / 16) + 1 = 7, the values 8 to 56. i1 may end up below i0, so callers have to test
    // for an empty range.
    if (da == 0) {
        if (a < lo || a >= hi) i1 = i0;
    } else if (da > 0) {
        i0 = std::max(i0, ceilDiv(lo - a, da));
        i1 = std::min(i1, floorDiv(hi - 1 - a, da) + 1);
    } else {
        // With a falling value the upper bound limits the first step and the lower bound the last.
        i0 = std::max(i0, ceilDiv(a - (hi - 1), -da));
        i1 = std::min(i1, floorDiv(a - lo, -da) + 1);
    }
}

// The part [i0, i1) of an n-pixel span whose samples may reach an inked texel;
// every other pixel samples clear texels only and draws nothing. Filtered, a
// sample reads texels x0 = (u - 0.5) >> 16 and x0 + 1, both clamped; nearest,
// u >> 16 clamped. An edge of the ink box at the image's edge bounds nothing,
// as clamping brings far samples back onto it.
template <bool Filter>
inline bool inkedPart(const SoftImage* img, const SpanState& s, int n, int& i0, int& i1) {
    i0 = 0;
    i1 = n;
    // Without a recorded ink box the whole span is kept, while a recorded but empty box means
    // there is nothing to draw.
    if (!img->inkKnown) return true;
    const SoftImage::Box& b = img->ink;
    if (b.x1 <= b.x0 || b.y1 <= b.y0) return false;
    // Far beyond any 16.16 coordinate held in an int, yet small enough for keepWhere() to add and
    // subtract within 64 bits.
    constexpr long long kNone = 1LL << 60;
    // A filtered sample also reads the texel after x0, so it can reach the ink from one texel
    // before it: ink in columns 10 to 19 is met by u - 0.5 from 9 to below 20.
    const long long off = Filter ? 32768 : 0, margin = Filter ? 1 : 0;
    long long lo = 0, hi = n;
    keepWhere(s.u - off, s.du, b.x0 >= 1 ? (b.x0 - margin) * 65536LL : -kNone, b.x1 < img->w ? b.x1 * 65536LL : kNone,
              lo, hi);
    keepWhere(s.v - off, s.dv, b.y0 >= 1 ? (b.y0 - margin) * 65536LL : -kNone, b.y1 < img->h ? b.y1 * 65536LL : kNone,
              lo, hi);
    if (hi <= lo) return false;
    i0 = int(lo);
    i1 = int(hi);
    return true;
}

// A textured span: the texels of a run are fetched first, then blended as a run.
// Clamp: some texel coordinates fall outside the image (edges, rounding) and
// must be clamped; most spans need none. Filter: bilinear between the four
// nearest texels (always clamped).
template <int Col, BlendMode B, bool Clamp, bool Filter = false>
void texSpan(std::uint32_t* d, int n, const SoftImage* img, SpanState s, bool desat) {
    const std::uint32_t* tp = img->px.data();
    const int tw = img->w, wm = img->w - 1, hm = img->h - 1;
    // Gives one texel, or the mix of four when filtering. The unfiltered variant without Clamp
    // indexes directly, so it may be used only for spans where needsClamp() returned false.
    auto fetch = [&](int u, int v) -> std::uint32_t {
        if constexpr (Filter) {
            int uu = u - 32768, vv = v - 32768;
            int x0 = uu >> 16, y0 = vv >> 16;
            std::uint32_t fx = std::uint32_t(uu >> 8) & 255u, fy = std::uint32_t(vv >> 8) & 255u;
            int x1 = x0 + 1, y1 = y0 + 1;
            x0 = x0 < 0 ? 0 : (x0 > wm ? wm : x0);
            x1 = x1 < 0 ? 0 : (x1 > wm ? wm : x1);
            y0 = y0 < 0 ? 0 : (y0 > hm ? hm : y0);
            y1 = y1 < 0 ? 0 : (y1 > hm ? hm : y1);
            const std::uint32_t* r0 = tp + y0 * tw;
            const std::uint32_t* r1 = tp + y1 * tw;
            std::uint32_t p00 = r0[x0], p10 = r0[x1], p01 = r1[x0], p11 = r1[x1];
            // The clear margins and flat insides of a picture need no weighing.
            if (p00 == p10 && p00 == p01 && p00 == p11) return p00;
            return bilerp(p00, p10, p01, p11, fx, fy);
        } else {
            int tx = u >> 16, ty = v >> 16;
            if constexpr (Clamp) {
                tx = tx < 0 ? 0 : (tx > wm ? wm : tx);
                ty = ty < 0 ? 0 : (ty > hm ? hm : ty);
            }
            return tp[ty * tw + tx];
        }
    };
    if (!gReferenceSpans) {
        // Skip the clear margins of a picture without sampling them.
        int i0, i1;
        if (!inkedPart<Filter>(img, s, n, i0, i1)) return;
        if (i0 > 0) {
            // Moves the target and all stepped values on by the skipped pixels, so the first pixel
            // drawn gets the same sample and colour as without the skip.
            d += i0;
            s.u += s.du * i0;
            s.v += s.dv * i0;
            for (int k = 0; k < 4; ++k) s.c[k] += s.dc[k] * i0;
        }
        n = i1 - i0;
    }
#if defined(__SSE2__)
    // filteredOver() knows neither additive blending nor stepped colours nor desaturation, so
    // those spans go on to the general loop below.
    if constexpr (Filter && B == BlendMode::Alpha && Col != kInterp) {
        if (!desat && !gReferenceSpans) {
            const int m[4] = {Col == kUniform ? s.c[0] >> 16 : 256, Col == kUniform ? s.c[1] >> 16 : 256,
                              Col == kUniform ? s.c[2] >> 16 : 256, Col == kUniform ? s.c[3] >> 16 : 256};
            // Most of a span stays well inside the picture: only the pixels at
            // its ends may have a tap past the edge that needs clamping.
            long long lo = 0, hi = n;
            // Both taps have to fit, so x0 may go up to wm - 1: for a width of 64 that means u -
            // 0.5 from 0 to below 63.
            keepWhere((long long)s.u - 32768, s.du, 0, (long long)wm << 16, lo, hi);
            keepWhere((long long)s.v - 32768, s.dv, 0, (long long)hm << 16, lo, hi);
            // With no inner part, the first part() call gets the whole span, clamped, and the
            // other two get nothing. An image one texel wide or high ends up here, as its range is
            // empty.
            if (hi <= lo) lo = hi = n;
            auto part = [&](int from, int to, bool clamp) {
                if (to <= from) return;
                // Each part starts from a copy of s moved on to its first pixel. A span with dv 0
                // takes the variant that looks up its two image rows once.
                SpanState p = s;
                p.u += s.du * from;
                p.v += s.dv * from;
                if (s.dv == 0)
                    (clamp ? &filteredOver<true, true> : &filteredOver<false, true>)(d + from, to - from, img, p, m);
                else
                    (clamp ? &filteredOver<true, false> : &filteredOver<false, false>)(d + from, to - from, img, p, m);
            };
            part(0, int(lo), true);
            part(int(lo), int(hi), false);
            part(int(hi), n, true);
            return;
        }
    }
#endif
    if constexpr (Col == kNoColor && B == BlendMode::Alpha && !Clamp && !Filter) {
        if (s.dv == 0 && s.du == 65536 && !desat && !gReferenceSpans) {
            // Texel for pixel, untinted (a background): the row's opaque part in one
            // copy, not in chunks (a chunk-sized copy compiles to a slow inline move).
            int row = s.v >> 16, x = s.u >> 16;
            const std::uint32_t* src = tp + row * tw + x;
            int from = 0, to = 0;
            if (img->opaque) {
                to = n;
            } else if (row < int(img->solid.size())) {
                // The run is stored in image columns, so x is taken off and the result cut to the
                // span: a run from 10 to 50 with x = 5 and n = 30 gives 5 to 30.
                from = std::clamp(img->solid[std::size_t(row)].from - x, 0, n);
                to = std::clamp(img->solid[std::size_t(row)].to - x, from, n);
            }
            if (to <= from) {
                blendRun(d, src, n);
                return;
            }
            blendRun(d, src, from);
            copyRun(d + from, src + from, to - from);
            blendRun(d + to, src + to, n - to);
            return;
        }
    }
    int mult[4] = {s.c[0] >> 16, s.c[1] >> 16, s.c[2] >> 16, s.c[3] >> 16};
    std::uint32_t buf[kChunk];
    while (n > 0) {
        int m = std::min(n, kChunk);
        const std::uint32_t* src = buf;
        int solidFrom = 0, solidTo = 0;  // the part of src that is opaque texels, copied as they are
        // An upright, unscaled row needs no sampling: src points into the image itself, which is
        // only read below. Desaturation is excluded because it rewrites the texels, and for that
        // they have to be in buf. Just u moves on, as dv is 0.
        if (!Clamp && !Filter && s.dv == 0 && s.du == 65536 && !desat) {
            int row = s.v >> 16, x = s.u >> 16;
            src = tp + row * tw + x;  // texel for pixel: straight from the row
            if (row < int(img->solid.size())) {
                solidFrom = std::clamp(img->solid[std::size_t(row)].from - x, 0, m);
                solidTo = std::clamp(img->solid[std::size_t(row)].to - x, solidFrom, m);
            }
            s.u += 65536 * m;
        } else {
            for (int i = 0; i < m; ++i, s.u += s.du, s.v += s.dv) buf[i] = fetch(s.u, s.v);
            if (desat)
                for (int i = 0; i < m; ++i) buf[i] = grey(buf[i]);
        }
        if constexpr (Col == kInterp) {
            for (int i = 0; i < m; ++i) {
                std::uint32_t p = src[i];
                if (p >> 24) {
                    // triangle() lets the start values run from -64 to 320. Clamping a copy for
                    // each pixel leaves the stepped values linear.
                    p = modulate(p, std::clamp(s.c[0] >> 16, 0, 256), std::clamp(s.c[1] >> 16, 0, 256),
                                 std::clamp(s.c[2] >> 16, 0, 256), std::clamp(s.c[3] >> 16, 0, 256));
                    if (p) d[i] = blendPixel(p, d[i], B);
                }
                // The colour steps on under clear texels too, or the gradient would fall behind
                // the pixel position.
                for (int k = 0; k < 4; ++k) s.c[k] += s.dc[k];
            }
        } else if constexpr (B == BlendMode::Additive) {
            addRun(d, src, m, Col == kUniform ? mult : nullptr);
        } else if constexpr (Col == kUniform) {
            blendRunTinted(d, src, m, mult);
        } else if (img->opaque) {
            // Filtering and grey() keep an alpha of 255 throughout, so the fetched texels can
            // simply replace the target.
            std::memcpy(d, src, std::size_t(m) * 4);
        } else if (solidTo > solidFrom) {
            // An opaque texel over anything is that texel: the same pixels as blending.
            blendRun(d, src, solidFrom);
            std::memcpy(d + solidFrom, src + solidFrom, std::size_t(solidTo - solidFrom) * 4);
            blendRun(d + solidTo, src + solidTo, m - solidTo);
        } else {
            blendRun(d, src, m);
        }
        d += m;
        n -= m;
    }
}

// Fills a span without a texture. A uniform colour is worked out once before the loop, an
// interpolated one again for each pixel. The unnamed image parameter is there to fit SpanFn.
template <int Col, BlendMode B>
void solidSpan(std::uint32_t* d, int n, const SoftImage*, SpanState s, bool desat) {
    // Interpolated values may overshoot a little past a corner: clamp, and keep
    // each channel within alpha so the blend cannot carry into its neighbour.
    auto colour = [&] {
        // A multiplier can be 256, but a channel holds at most 255, hence the limit here.
        std::uint32_t a = std::uint32_t(std::clamp(s.c[0] >> 16, 0, 255));
        auto ch = [&](int v) { return std::min(a, std::uint32_t(std::clamp(v >> 16, 0, 255))); };
        return (a << 24) | (ch(s.c[1]) << 16) | (ch(s.c[2]) << 8) | ch(s.c[3]);
    };
    std::uint32_t src = colour();
    for (int i = 0; i < n; ++i) {
        if constexpr (Col == kInterp) {
            src = colour();
            for (int k = 0; k < 4; ++k) s.c[k] += s.dc[k];
        }
        if (src == 0) continue;
        d[i] = blendPixel(desat ? grey(src) : src, d[i], B);
    }
}

using SpanFn = void (*)(std::uint32_t*, int, const SoftImage*, SpanState, bool);

// A filtered span gets the clamping variant whatever clamp says, since a tap may pass the edge
// even when the sample itself lies inside.
template <int Col, BlendMode B>
SpanFn pickTex(bool clamp, bool filter) {
    if (filter) return &texSpan<Col, B, true, true>;
    return clamp ? &texSpan<Col, B, true> : &texSpan<Col, B, false>;
}

// Without a texture there is no untinted case, so kNoColor falls to the uniform fill, which takes
// its colour from the span state.
template <BlendMode B>
SpanFn pickSpanB(bool tex, int col, bool clamp, bool filter) {
    if (!tex) return col == kInterp ? &solidSpan<kInterp, B> : &solidSpan<kUniform, B>;
    if (col == kNoColor) return pickTex<kNoColor, B>(clamp, filter);
    if (col == kUniform) return pickTex<kUniform, B>(clamp, filter);
    return pickTex<kInterp, B>(clamp, filter);
}

// Maps the run-time choices to one compiled variant, so a shape decides once and its rows call
// through a pointer.
SpanFn pickSpan(bool tex, int col, BlendMode b, bool clamp, bool filter = false) {
    return b == BlendMode::Alpha ? pickSpanB<BlendMode::Alpha>(tex, col, clamp, filter)
                                 : pickSpanB<BlendMode::Additive>(tex, col, clamp, filter);
}

// Whether texel coordinates from (u, v) over n steps stay inside the image.
inline bool needsClamp(const SoftImage* img, const SpanState& s, int n) {
    // Coordinates change linearly, so testing the first and the last pixel covers those between.
    // The end is computed in 64 bits, as step times length may not fit an int.
    if (!img) return false;
    long long u1 = (long long)s.u + (long long)s.du * (n - 1), v1 = (long long)s.v + (long long)s.dv * (n - 1);
    long long wmax = (long long)img->w << 16, hmax = (long long)img->h << 16;
    return s.u < 0 || s.v < 0 || u1 < 0 || v1 < 0 || s.u >= wmax || u1 >= wmax || s.v >= hmax || v1 >= hmax;
}

// Linear attribute over the plane of three points: value(x, y) = a0 + dx * (x - x0) + dy * (y - y0).
struct Plane {
    // a0 is the value at the first point; dx and dy are the changes per pixel along x and y.
    float a0, dx, dy;
};

inline Plane plane(float x0, float y0, float x1, float y1, float x2, float y2, float a0, float a1, float a2,
                   float invDet) {
    // Solves two linear equations for the slopes. Points (0, 0), (10, 0), (0, 20) with the values
    // 0, 5, 0 have a determinant of 200, so dx = 5 * 20 / 200 = 0.5 and dy = 0. invDet comes from
    // the caller, who has to rule out a determinant near zero.
    float e1x = x1 - x0, e1y = y1 - y0, e2x = x2 - x0, e2y = y2 - y0;
    return {a0, ((a1 - a0) * e2y - (a2 - a0) * e1y) * invDet, ((a2 - a0) * e1x - (a1 - a0) * e2x) * invDet};
}

// Whole numbers the spans add up in int stay within ±2^29, so no sum can overflow;
// huge or broken transforms are clamped here (NaN reads as 0).
constexpr int kFixLimit = 1 << 29;
inline int satInt(float v) {
    // NaN alone differs from itself. All tests come before the cast, because converting a float
    // outside the range of int is undefined.
    if (!(v == v)) return 0;
    if (v >= float(kFixLimit)) return kFixLimit;
    if (v <= -float(kFixLimit)) return -kFixLimit;
    return int(v);
}
// Rounds to the nearest whole number (inline; lround is a library call).
inline int roundInt(float v) { return satInt(v >= 0 ? v + 0.5f : v - 0.5f); }
// Shortens a per-pixel step so that start + step * (n - 1) stays within the limit.
inline void fitStep(int start, int& step, int n) {
    if (n <= 1) return;
    // The end is computed in 64 bits. If it passes the limit the step shrinks: start 0, step 2^28
    // and n = 5 would end at 2^30, so the step becomes 2^29 / 4 = 2^27.
    long long end = (long long)start + (long long)step * (n - 1);
    if (end > kFixLimit || end < -kFixLimit)
        step = int((std::clamp(end, -(long long)kFixLimit, (long long)kFixLimit) - start) / (n - 1));
}
inline void fitSpan(SpanState& s, int n) {
    fitStep(s.u, s.du, n);
    fitStep(s.v, s.dv, n);
    for (int k = 0; k < 4; ++k) fitStep(s.c[k], s.dc[k], n);
}

// Channels above 1 count as white too, since premulMult() would clamp them to 1. Such a colour
// changes nothing, so its texels need no multiplication.
inline bool isWhite(const RasterColor& c) { return c.r >= 1 && c.g >= 1 && c.b >= 1 && c.a >= 1; }

// Premultiplied 0..256 multipliers of a straight colour.
inline void premulMult(const RasterColor& c, float out[4]) {
    // The order is a, r, g, b, as in SpanState. A colour with r 1, g 0.5, b 0 and alpha 0.5
    // becomes 128, 128, 64, 0.
    float a = std::clamp(c.a, 0.0f, 1.0f);
    out[0] = a * 256.0f;
    out[1] = std::clamp(c.r, 0.0f, 1.0f) * a * 256.0f;
    out[2] = std::clamp(c.g, 0.0f, 1.0f) * a * 256.0f;
    out[3] = std::clamp(c.b, 0.0f, 1.0f) * a * 256.0f;
}

}  // namespace

void SoftRaster::useReferenceSpans(bool on) { gReferenceSpans = on; }
bool SoftRaster::referenceSpans() { return gReferenceSpans; }

// Stores the pointer without taking ownership, so the pixels must outlive the drawing. The touched
// count starts again from 0, and the clip is reset last because it depends on w_ and h_.
void SoftRaster::setTarget(std::uint32_t* pixels, int width, int height, int pitchBytes) {
    px_ = pixels;
    w_ = width;
    h_ = height;
    // Rows are stepped in whole pixels, so the pitch has to be a multiple of 4 bytes.
    pitch_ = pitchBytes / 4;
    touched_ = 0;
    resetClip();
}

void SoftRaster::setClip(int x, int y, int w, int h) {
    // Cuts the clip to the target, which is what keeps fillPolygon() from writing outside the
    // buffer. x = -10 with w = 30 leaves columns 0 to 19. A rectangle wholly outside becomes
    // empty, as the far edge cannot fall below the near one.
    cx0_ = std::clamp(x, 0, w_);
    cy0_ = std::clamp(y, 0, h_);
    cx1_ = std::clamp(x + w, cx0_, w_);
    cy1_ = std::clamp(y + h, cy0_, h_);
}

void SoftRaster::resetClip() { setClip(0, 0, w_, h_); }

// Fills the whole target whatever the clip is, and makes it opaque whatever c.a is. Padding
// between the width and the pitch is not written.
void SoftRaster::clear(RasterColor c) {
    std::uint32_t v = 0xFF000000u | (clampByte(int(std::lround(c.r * 255))) << 16) |
                      (clampByte(int(std::lround(c.g * 255))) << 8) | clampByte(int(std::lround(c.b * 255)));
    for (int y = 0; y < h_; ++y) std::fill_n(px_ + std::size_t(y) * pitch_, w_, v);
}

// Finds the pixels whose centres lie inside a convex polygon and calls span(y, x0, x1), with x1
// exclusive, for each row that has some. A row reaches from its leftmost to its rightmost edge
// crossing, so the notch of a concave shape would be filled. There is room for four edges, so n
// may be at most 4.
template <class Span>
void SoftRaster::fillPolygon(const float* xs, const float* ys, int n, Span&& span) {
    struct Edge {
        float ay, by, ax, slope;
    };
    Edge edges[4];
    int ne = 0;
    float ymin = ys[0], ymax = ys[0];
    for (int i = 0; i < n; ++i) {
        ymin = std::min(ymin, ys[i]);
        ymax = std::max(ymax, ys[i]);
        int j = i + 1 == n ? 0 : i + 1;
        // Endpoints ordered by y, so two shapes sharing an edge compute the same crossings.
        float ax = xs[i], ay = ys[i], bx = xs[j], by = ys[j];
        if (ay > by) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        if (!(by > ay)) continue;  // horizontal (or NaN): never crossed
        edges[ne++] = {ay, by, ax, (bx - ax) / (by - ay)};
    }
    if (!(ymax > ymin) || ne < 2) return;
    // ceil(v - 0.5) is the first row whose centre lies at or past v: ymin 2.3 gives row 2 with
    // centre 2.5, and ymax 5.5 gives 5 as the exclusive end. A centre exactly on a border thus
    // goes to one of two neighbouring shapes, not to both.
    int y0 = std::max(cy0_, satInt(std::ceil(ymin - 0.5f)));
    int y1 = std::min(cy1_, satInt(std::ceil(ymax - 0.5f)));
    for (int y = y0; y < y1; ++y) {
        float yc = float(y) + 0.5f;
        float xl = 1e30f, xr = -1e30f;
        for (int i = 0; i < ne; ++i) {
            const Edge& e = edges[i];
            // Half-open as well: a row centre exactly where an upper edge meets a lower one
            // crosses the lower one alone.
            if (!(yc >= e.ay && yc < e.by)) continue;
            float x = e.ax + (yc - e.ay) * e.slope;
            xl = std::min(xl, x);
            xr = std::max(xr, x);
        }
        if (xr < xl) continue;
        // The same centre rule along x, cut to the clip.
        int x0 = std::max(cx0_, satInt(std::ceil(xl - 0.5f)));
        int x1 = std::min(cx1_, satInt(std::ceil(xr - 0.5f)));
        if (x1 > x0) {
            span(y, x0, x1);
            // Counts covered pixels, including those where the span met clear texels. Overlapping
            // shapes add up.
            touched_ += std::uint64_t(x1 - x0);
        }
    }
}

// Draws a parallelogram: the corner opposite p0 is p1 + p3 - p0, so one plane for u and one for v
// describe the whole shape. A mirrored quad has a negative determinant and works the same way, as
// inv carries the sign.
void SoftRaster::quad(const SoftImage* image, const RasterVertex& p0, const RasterVertex& p1, const RasterVertex& p3,
                      RasterColor color, const RasterOptions& o) {
    if (!px_ || color.a <= 0.0f) return;
    if (image && (image->w <= 0 || image->h <= 0)) return;
    float xs[4] = {p0.x, p1.x, p1.x + p3.x - p0.x, p3.x};
    float ys[4] = {p0.y, p1.y, p1.y + p3.y - p0.y, p3.y};
    float det = (p1.x - p0.x) * (p3.y - p0.y) - (p3.x - p0.x) * (p1.y - p0.y);
    // Such a quad has next to no area, and dividing by its determinant would give huge steps.
    if (std::fabs(det) < 1e-6f) return;
    float inv = 1.0f / det;
    float tw = image ? float(image->w) : 0, th = image ? float(image->h) : 0;
    // Coordinates given as fractions of the image become texels before the planes are made. 64
    // texels across 128 pixels give dx = 0.5 and a du of 32768.
    Plane pu = plane(p0.x, p0.y, p1.x, p1.y, p3.x, p3.y, p0.u * tw, p1.u * tw, p3.u * tw, inv);
    Plane pv = plane(p0.x, p0.y, p1.x, p1.y, p3.x, p3.y, p0.v * th, p1.v * th, p3.v * th, inv);
    int col = isWhite(color) ? kNoColor : kUniform;
    // A plain fill has no texels to show, so even white has to go through the multipliers.
    if (!image) col = kUniform;
    float m[4];
    premulMult(color, m);
    bool desat = o.desaturate;
    // Two variants are picked up front, without and with clamping; each row then chooses by its
    // own coordinates through needsClamp().
    SpanFn fast = pickSpan(image != nullptr, col, o.blend, false, o.filter),
           safe = pickSpan(image != nullptr, col, o.blend, true, o.filter);
    // What every row shares: the steps along a row and the one colour.
    SpanState base{};
    base.du = int(roundInt(pu.dx * 65536.0f));
    base.dv = int(roundInt(pv.dx * 65536.0f));
    for (int k = 0; k < 4; ++k) base.c[k] = int(m[k] * 65536.0f);
    fillPolygon(xs, ys, 4, [&](int y, int x0, int x1) {
        // The planes are evaluated at the centre of the row's first pixel, measured from p0, in
        // line with the centre rule of fillPolygon().
        float fx = float(x0) + 0.5f - p0.x, fy = float(y) + 0.5f - p0.y;
        SpanState s = base;
        s.u = int(roundInt((pu.a0 + pu.dx * fx + pu.dy * fy) * 65536.0f));
        s.v = int(roundInt((pv.a0 + pv.dx * fx + pv.dy * fy) * 65536.0f));
        // The colour does not change along a row: only u and v can run past the limit.
        fitStep(s.u, s.du, x1 - x0);
        fitStep(s.v, s.dv, x1 - x0);
        (needsClamp(image, s, x1 - x0) ? safe : fast)(px_ + std::size_t(y) * pitch_ + x0, x1 - x0, image, s, desat);
    });
}

// Like quad(), but with a colour at each corner. The planes carry premultiplied multipliers, so a
// corner with alpha 0 adds none of its colour to the mix.
void SoftRaster::triangle(const SoftImage* image, const RasterVertex& a, const RasterVertex& b,
                          const RasterVertex& c, const RasterOptions& o) {
    if (!px_) return;
    if (image && (image->w <= 0 || image->h <= 0)) return;
    float det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::fabs(det) < 1e-6f) return;
    if (a.c.a <= 0 && b.c.a <= 0 && c.c.a <= 0) return;
    float inv = 1.0f / det;
    float xs[3] = {a.x, b.x, c.x}, ys[3] = {a.y, b.y, c.y};
    Plane pu{0, 0, 0}, pv{0, 0, 0};
    if (image) {
        float tw = float(image->w), th = float(image->h);
        pu = plane(a.x, a.y, b.x, b.y, c.x, c.y, a.u * tw, b.u * tw, c.u * tw, inv);
        pv = plane(a.x, a.y, b.x, b.y, c.x, c.y, a.v * th, b.v * th, c.v * th, inv);
    }
    float ma[4], mb[4], mc[4];
    premulMult(a.c, ma);
    premulMult(b.c, mb);
    premulMult(c.c, mc);
    bool same = true;
    // Corners whose multipliers differ by less than half a step of 256 count as one colour, which
    // allows the cheaper uniform spans.
    for (int k = 0; k < 4; ++k) same = same && std::fabs(ma[k] - mb[k]) < 0.5f && std::fabs(ma[k] - mc[k]) < 0.5f;
    int col = same ? (image && isWhite(a.c) ? kNoColor : kUniform) : kInterp;
    Plane pc[4];
    for (int k = 0; k < 4; ++k) pc[k] = plane(a.x, a.y, b.x, b.y, c.x, c.y, ma[k], mb[k], mc[k], inv);
    bool desat = o.desaturate;
    SpanFn fast = pickSpan(image != nullptr, col, o.blend, false, o.filter),
           safe = pickSpan(image != nullptr, col, o.blend, true, o.filter);
    fillPolygon(xs, ys, 3, [&](int y, int x0, int x1) {
        float fx = float(x0) + 0.5f - a.x, fy = float(y) + 0.5f - a.y;
        SpanState s{};
        s.u = int(roundInt((pu.a0 + pu.dx * fx + pu.dy * fy) * 65536.0f));
        s.v = int(roundInt((pv.a0 + pv.dx * fx + pv.dy * fy) * 65536.0f));
        s.du = int(roundInt(pu.dx * 65536.0f));
        s.dv = int(roundInt(pv.dx * 65536.0f));
        // The spans clamp interpolated colours per pixel (a plane may overshoot past a corner).
        const float lo = col == kInterp ? -64.0f : 0.0f, hi = col == kInterp ? 320.0f : 256.0f;
        for (int k = 0; k < 4; ++k) {
            float v0 = std::clamp(pc[k].a0 + pc[k].dx * fx + pc[k].dy * fy, lo, hi);
            // At most 320 * 65536 = 20971520, well within kFixLimit.
            s.c[k] = int(v0 * 65536.0f);
            s.dc[k] = col == kInterp ? satInt(pc[k].dx * 65536.0f) : 0;
        }
        // Colours step here as well, so they are fitted together with u and v.
        fitSpan(s, x1 - x0);
        (needsClamp(image, s, x1 - x0) ? safe : fast)(px_ + std::size_t(y) * pitch_ + x0, x1 - x0, image, s, desat);
    });
}

// Draws a piece of a line with soft sides. side and edge are given per corner and interpolated
// over the triangle: coverage is strongest where side is 0 and gone where it reaches 1 or -1, and
// edge sets how steeply it falls. No image is used, and of the options only the blend mode is
// read.
void SoftRaster::lineTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                              const float side[3], const float edge[3], const RasterOptions& o) {
    if (!px_) return;
    float det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::fabs(det) < 1e-6f) return;
    float inv = 1.0f / det;
    float xs[3] = {a.x, b.x, c.x}, ys[3] = {a.y, b.y, c.y};
    float ma[4], mb[4], mc[4];
    premulMult(a.c, ma);
    premulMult(b.c, mb);
    premulMult(c.c, mc);
    Plane pc[4];
    for (int k = 0; k < 4; ++k) pc[k] = plane(a.x, a.y, b.x, b.y, c.x, c.y, ma[k], mb[k], mc[k], inv);
    Plane ps = plane(a.x, a.y, b.x, b.y, c.x, c.y, side[0], side[1], side[2], inv);
    Plane pe = plane(a.x, a.y, b.x, b.y, c.x, c.y, edge[0], edge[1], edge[2], inv);
    bool additive = o.blend == BlendMode::Additive;
    fillPolygon(xs, ys, 3, [&](int y, int x0, int x1) {
        float fx = float(x0) + 0.5f - a.x, fy = float(y) + 0.5f - a.y;
        float cv[4], dcv[4];
        for (int k = 0; k < 4; ++k) cv[k] = pc[k].a0 + pc[k].dx * fx + pc[k].dy * fy, dcv[k] = pc[k].dx;
        float sv = ps.a0 + ps.dx * fx + ps.dy * fy, ev = pe.a0 + pe.dx * fx + pe.dy * fy;
        std::uint32_t* d = px_ + std::size_t(y) * pitch_ + x0;
        for (int i = 0; i < x1 - x0; ++i) {
            // With ev = 4, an sv of 0.5 gives 2 and is clamped to full cover, while 0.9 gives 0.4:
            // the fade lies in the outer quarter.
            float cover = std::clamp(ev * (1.0f - std::fabs(sv)), 0.0f, 1.0f);
            sv += ps.dx;
            ev += pe.dx;
            if (cover > 0) {
                // Cover scales alpha and the premultiplied channels alike. ch() also keeps each
                // channel within alpha, which over() needs so that no sum carries into the next
                // channel.
                std::uint32_t al = std::uint32_t(std::clamp(cv[0] * cover, 0.0f, 255.0f));
                auto ch = [&](float v) { return std::min(al, std::uint32_t(std::clamp(v * cover, 0.0f, 255.0f))); };
                std::uint32_t src = (al << 24) | (ch(cv[1]) << 16) | (ch(cv[2]) << 8) | ch(cv[3]);
                if (src) d[i] = additive ? addSat(src, d[i]) : (al == 255 ? src : over(src, d[i]));
            }
            // Steps on for uncovered pixels too, so the colour stays tied to the pixel position.
            for (int k = 0; k < 4; ++k) cv[k] += dcv[k];
        }
    });
}

void SoftRaster::mesh(const SoftImage* image, const RasterVertex* v, const int* indices, int indexCount,
                      const RasterOptions& o) {
    // One or two indices left over at the end are ignored, so 7 indices draw 2 triangles. The
    // indices are not checked against the vertices; the caller has to keep them in range.
    for (int i = 0; i + 2 < indexCount; i += 3) triangle(image, v[indices[i]], v[indices[i + 1]], v[indices[i + 2]], o);
}

// Turns straight-alpha pixels into the premultiplied image the spans expect. Source rows may be
// padded and are therefore stepped in bytes, while the result is packed, w texels to a row.
void premultiplyInto(SoftImage& out, const std::uint32_t* argb, int w, int h, int pitchBytes) {
    out.w = w;
    out.h = h;
    out.px.resize(std::size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = reinterpret_cast<const std::uint32_t*>(
            reinterpret_cast<const unsigned char*>(argb) + std::size_t(y) * pitchBytes);
        std::uint32_t* o = out.px.data() + std::size_t(y) * w;
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = row[x], a = p >> 24;
            if (a == 255) {
                o[x] = p;
            } else if (a == 0) {
                // Colour under alpha 0 is dropped, so a clear texel is the word 0 that blendRun()
                // and findSolidRuns() test for.
                o[x] = 0;
            } else {
                // Adding 127 rounds to the nearest value: channel 200 at alpha 128 gives (25600 +
                // 127) / 255 = 100.
                std::uint32_t r = (((p >> 16) & 255) * a + 127) / 255;
                std::uint32_t g = (((p >> 8) & 255) * a + 127) / 255;
                std::uint32_t b = ((p & 255) * a + 127) / 255;
                o[x] = (a << 24) | (r << 16) | (g << 8) | b;
            }
        }
    }
    // Has to follow the loop, as it reads the finished texels.
    findSolidRuns(out);
}

std::uint32_t bilinearTexel(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11, std::uint32_t fx,
                            std::uint32_t fy) {
    // Offers the spans' own filter to other code. Weights are cut to 8 bits, so a weight of 256
    // would act as 0.
    return bilerp(p00, p10, p01, p11, fx & 255u, fy & 255u);
}

// Records what the shortcuts in texSpan() depend on: the longest opaque run of each row, whether
// the whole image is opaque, and the box around its non-zero texels. It has to run again after a
// change to px, or spans would copy or skip the wrong pixels.
void findSolidRuns(SoftImage& out) {
    out.solid.assign(std::size_t(std::max(out.h, 0)), {});
    bool opaque = out.w > 0 && out.h > 0;
    // Starts inside out, so the first inked row sets the sides through min and max.
    SoftImage::Box ink{out.w, out.h, 0, 0};
    for (int y = 0; y < out.h; ++y) {
        const std::uint32_t* row = out.px.data() + std::size_t(y) * out.w;
        int first = 0, last = out.w - 1;
        while (first < out.w && row[first] == 0) ++first;
        // Knowing that the row has ink is also what stops the search from the right, which has no
        // bounds check of its own.
        if (first < out.w) {
            while (row[last] == 0) --last;
            // Rows come in rising order, so the latest inked row gives y1.
            ink = {std::min(ink.x0, first), std::min(ink.y0, y), std::max(ink.x1, last + 1), y + 1};
        }
        SoftImage::Run best;
        for (int x = 0; x < out.w;) {
            if ((row[x] >> 24) != 255) {
                ++x;
                continue;
            }
            int from = x;
            while (x < out.w && (row[x] >> 24) == 255) ++x;
            // Strictly longer, so the first of equal runs stays. With opaque texels at 2 to 4 and
            // 8 to 15 the second run is kept as {8, 16}, and the first is blended like any other
            // texels.
            if (x - from > best.to - best.from) best = {from, x};
        }
        out.solid[std::size_t(y)] = best;
        // One row whose run does not reach from side to side is enough to rule out an opaque
        // image.
        if (best.from != 0 || best.to != out.w) opaque = false;
    }
    out.opaque = opaque;
    if (ink.x1 <= ink.x0) ink = {};  // nothing but clear texels
    out.ink = ink;
    // From here on inkedPart() narrows spans by the box instead of keeping them whole.
    out.inkKnown = true;
}

}  // namespace gr
