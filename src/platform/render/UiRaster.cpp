/*
 * Blends premultiplied 32-bit pixels into a frame with integer arithmetic. The uiBlend functions
 * each handle one horizontal run, four pixels at a time with SSE2 and the remainder one by one,
 * both by the same formula. UiRaster clips rectangles to the target, works out which texel each
 * pixel shows and hands every row to the cheapest run that fits. setTarget() comes before any
 * drawing and resets the clip and the pixel count, so setClip() has to follow it.
 */
#include "platform/render/UiRaster.hpp"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gr {

namespace {

// floor(x / 255) for 0 <= x <= 255 * 255, without a division.
inline std::uint32_t div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

inline std::uint32_t channel(std::uint32_t p, int shift) { return (p >> shift) & 255u; }

// Red 128 at alpha 128 over red 200 gives 128 + floor(200 * 127 / 255) = 128 + 99 = 227. In
// properly premultiplied pixels the sum can't pass 255; the min keeps a channel larger than its
// alpha from spilling into the next one.
inline std::uint32_t overPixel(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t ia = 255 - (s >> 24);
    std::uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8) out |= std::min(255u, channel(s, sh) + div255(channel(d, sh) * ia)) << sh;
    return out;
}

// A tinted texel as SDL's modulated blit makes it: the colour times the tint's
// colour, then times its alpha, each floored (to the bit for opaque texels,
// whose premultiplied colour is their colour).
inline std::uint32_t tintPixel(std::uint32_t s, UiTint t) {
    const std::uint32_t a = t.a;
    return (div255(channel(s, 24) * a) << 24) | (div255(div255(channel(s, 16) * t.r) * a) << 16) |
           (div255(div255(channel(s, 8) * t.g) * a) << 8) | div255(div255(channel(s, 0) * t.b) * a);
}

#if defined(__SSE2__)
// The largest product, 255 * 255 = 65025, grows to 65280 in the sum, which still fits an unsigned
// 16-bit lane. The shifts must be the logical ones, since such values would be negative as signed.
inline __m128i div255x8(__m128i x) {
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// 255 - alpha of two pixels in 16-bit lanes, spread over their four channels.
inline __m128i inverseAlpha(__m128i s16) {
    // Alpha is lane 3 of each pixel. The low shuffle copies it across the first pixel, the high
    // shuffle across the second.
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_sub_epi16(_mm_set1_epi16(255), a);
}

// Two premultiplied pixels (16-bit lanes) over two frame pixels.
inline __m128i over2(__m128i s16, __m128i d16) {
    // A sum above 255 is not cut here; the saturating pack in the callers does that, matching the
    // min in overPixel().
    return _mm_add_epi16(s16, div255x8(_mm_mullo_epi16(d16, inverseAlpha(s16))));
}
#endif

}  // namespace

// Clear blocks are skipped and opaque ones stored without reading the frame, which pays off
// because pictures are largely one or the other. Only blocks with some other mix are blended.
void uiBlendRun(std::uint32_t* d, const std::uint32_t* s, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi32(255);
    for (; i + 4 <= n; i += 4) {
        __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sv, zero)) == 0xFFFF) continue;  // all clear
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(sv, 24), k255)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sv);  // all opaque
            continue;
        }
        __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i lo = over2(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero));
        __m128i hi = over2(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const std::uint32_t p = s[i];
        // The test is for the whole pixel, not its alpha: a texel with alpha 0 but some colour
        // still adds that colour to the frame.
        if (p == 0) continue;
        d[i] = (p >> 24) == 255 ? p : overPixel(p, d[i]);
    }
}

void uiBlendRunTinted(std::uint32_t* d, const std::uint32_t* s, int n, UiTint tint) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const short a = short(tint.a);
    // The arguments run from the highest lane down, so 255 lands on alpha. The colour step thus
    // leaves alpha unchanged, and the second step multiplies all four lanes by the tint's alpha,
    // as tintPixel() does.
    const __m128i colour = _mm_set_epi16(255, short(tint.r), short(tint.g), short(tint.b), 255, short(tint.r),
                                         short(tint.g), short(tint.b));
    const __m128i alpha = _mm_set1_epi16(a);
    auto tinted = [&](__m128i s16) { return div255x8(_mm_mullo_epi16(div255x8(_mm_mullo_epi16(s16, colour)), alpha)); };
    for (; i + 4 <= n; i += 4) {
        __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sv, zero)) == 0xFFFF) continue;
        __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i slo = tinted(_mm_unpacklo_epi8(sv, zero));
        __m128i shi = tinted(_mm_unpackhi_epi8(sv, zero));
        __m128i lo = over2(slo, _mm_unpacklo_epi8(dv, zero));
        __m128i hi = over2(shi, _mm_unpackhi_epi8(dv, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        if (s[i] == 0) continue;
        const std::uint32_t p = tintPixel(s[i], tint);
        // Opacity is judged after tinting, since a tint alpha below 255 turns an opaque texel
        // translucent.
        d[i] = (p >> 24) == 255 ? p : overPixel(p, d[i]);
    }
}

// Premultiplies the colour once for the whole run: 200 at alpha 128 becomes floor(25600 / 255) =
// 100. At full alpha nothing of the frame shows through, so the run is simply overwritten.
void uiBlendFill(std::uint32_t* d, int n, UiTint c) {
    if (c.a == 0 || n <= 0) return;
    const std::uint32_t a = c.a;
    const std::uint32_t p = (a << 24) | (div255(c.r * a) << 16) | (div255(c.g * a) << 8) | div255(c.b * a);
    if (a == 255) {
        std::fill_n(d, n, p);
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Two copies of the pixel widened to 16 bits, which serve for both halves of each block of
    // four.
    const __m128i s16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(p)), zero);
    for (; i + 4 <= n; i += 4) {
        __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i lo = over2(s16, _mm_unpacklo_epi8(dv, zero));
        __m128i hi = over2(s16, _mm_unpackhi_epi8(dv, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) d[i] = overPixel(p, d[i]);
}

// A null target gets zero size, which leaves the clip empty. The pitch must be a multiple of 4
// bytes, as rows are stepped in whole pixels. The size is set before setClip(), which reads it.
void UiRaster::setTarget(std::uint32_t* pixels, int width, int height, int pitchBytes) {
    px_ = pixels;
    w_ = pixels ? width : 0;
    h_ = pixels ? height : 0;
    pitch_ = pitchBytes / 4;
    touched_ = 0;
    setClip(nullptr);
}

// Keeps 0 <= cx0_ <= cx1_ <= w_, and the same for y, so drawing within the clip can't leave the
// target. The right edge comes from the unclamped x: x -10 with width 30 gives 0 to 20. A
// rectangle wholly outside becomes an empty clip.
void UiRaster::setClip(const UiPixelRect* c) {
    if (!c) {
        cx0_ = cy0_ = 0;
        cx1_ = w_;
        cy1_ = h_;
        return;
    }
    cx0_ = std::clamp(c->x, 0, w_);
    cy0_ = std::clamp(c->y, 0, h_);
    cx1_ = std::clamp(c->x + std::max(c->w, 0), cx0_, w_);
    cy1_ = std::clamp(c->y + std::max(c->h, 0), cy0_, h_);
}

void UiRaster::fill(UiPixelRect r, UiTint colour) {
    if (!px_ || colour.a == 0) return;
    const int x0 = std::max(r.x, cx0_), x1 = std::min(r.x + r.w, cx1_);
    const int y0 = std::max(r.y, cy0_), y1 = std::min(r.y + r.h, cy1_);
    if (x1 <= x0 || y1 <= y0) return;
    for (int y = y0; y < y1; ++y) uiBlendFill(px_ + std::size_t(y) * pitch_ + x0, x1 - x0, colour);
    touched_ += std::uint64_t(x1 - x0) * std::uint64_t(y1 - y0);
}

// Cuts the source to the image and the destination to the clip, finds the texel column of each
// pixel once, then draws row by row. An image with fewer pixels than its size claims is not drawn.
void UiRaster::blit(const SoftImage& img, UiPixelRect src, UiPixelRect dst, UiTint tint, bool flipX, bool flipY) {
    if (!px_ || tint.a == 0 || dst.w <= 0 || dst.h <= 0 || img.w <= 0 || img.h <= 0) return;
    if (img.px.size() < std::size_t(img.w) * std::size_t(img.h)) return;
    // The source is cut to the image; the destination keeps its size.
    const int sx0 = std::max(src.x, 0), sy0 = std::max(src.y, 0);
    const int sx1 = std::min(src.x + src.w, img.w), sy1 = std::min(src.y + src.h, img.h);
    if (sx1 <= sx0 || sy1 <= sy0) return;
    src = {sx0, sy0, sx1 - sx0, sy1 - sy0};
    // Source and destination are compared after the source was cut, so a source hanging over the
    // image's edge may count as scaled: 8 remaining texels of 10 are stretched over the full
    // destination.
    const bool scaled = src.w != dst.w || src.h != dst.h;
    const bool inside = dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= w_ && dst.y + dst.h <= h_;
    const bool cut = dst.x < cx0_ || dst.y < cy0_ || dst.x + dst.w > cx1_ || dst.y + dst.h > cy1_;
    if (scaled && inside && cut && !flipX && !flipY) {
        // A scaled copy the clip cuts is stepped as SDL does it: the source cut in
        // proportion and rounded, then stretched over the cut destination. (Off the
        // frame's edge SDL scales the whole and cuts after, as below.)
        const double kx = double(dst.w) / src.w, ky = double(dst.h) / src.h;
        // From here the destination is measured from the clip's corner, so cutting it means
        // limiting it to 0..cw and 0..ch. Each pixel cut off takes 1 / kx texels from the source.
        double ax0 = dst.x - cx0_, ax1 = ax0 + dst.w, ay0 = dst.y - cy0_, ay1 = ay0 + dst.h;
        double bx0 = src.x, bx1 = src.x + src.w, by0 = src.y, by1 = src.y + src.h;
        const double cw = cx1_ - cx0_, ch = cy1_ - cy0_;
        if (ax0 < 0) bx0 -= ax0 / kx, ax0 = 0;
        if (ax1 > cw) bx1 -= (ax1 - cw) / kx, ax1 = cw;
        if (ay0 < 0) by0 -= ay0 / ky, ay0 = 0;
        if (ay1 > ch) by1 -= (ay1 - ch) / ky, ay1 = ch;
        // Rounds halves away from zero; the cast alone would truncate.
        auto rnd = [](double v) { return int(v < 0 ? v - 0.5 : v + 0.5); };
        UiPixelRect s2{rnd(bx0), rnd(by0), rnd(bx1 - bx0), rnd(by1 - by0)};
        UiPixelRect d2{rnd(ax0) + cx0_, rnd(ay0) + cy0_, rnd(ax1 - ax0), rnd(ay1 - ay0)};
        // Start and width are rounded separately and may together overshoot the image. Ten texels
        // over 40 pixels, with the clip hiding the first 10, start at 2.5 and span 7.5; rounded
        // that is 3 and 8, ending at 11, so it is cut back to 10.
        const int qx0 = std::max(s2.x, 0), qy0 = std::max(s2.y, 0);
        const int qx1 = std::min(s2.x + s2.w, img.w), qy1 = std::min(s2.y + s2.h, img.h);
        if (qx1 <= qx0 || qy1 <= qy0 || d2.w <= 0 || d2.h <= 0) return;
        src = {qx0, qy0, qx1 - qx0, qy1 - qy0};
        dst = d2;
    }
    const int x0 = std::max(dst.x, cx0_), x1 = std::min(dst.x + dst.w, cx1_);
    const int y0 = std::max(dst.y, cy0_), y1 = std::min(dst.y + dst.h, cy1_);
    if (x1 <= x0 || y1 <= y0) return;
    const int n = x1 - x0;

    // Texel of each pixel as SDL's scaled copy steps: 16.16, starting half a step
    // in; a mirrored copy is the unmirrored one read backwards.
    const std::uint64_t incx = (std::uint64_t(src.w) << 16) / std::uint64_t(dst.w);
    // Three texels over two pixels step by 98304: the pixels read at 49152 and 147456, which are
    // texels 0 and 2. Starting half a step in also keeps the last pixel below the source's end, so
    // no texel index needs clamping.
    const std::uint64_t incy = (std::uint64_t(src.h) << 16) / std::uint64_t(dst.h);
    // Concerns columns only; rows may still be stretched or mirrored.
    const bool identityX = incx == 65536 && !flipX;
    if (!identityX) {
        cols_.resize(std::size_t(n));
        for (int i = 0; i < n; ++i) {
            // Counted from the destination's own edge, not the clipped one, so clipping hides part
            // of the picture without shifting the rest.
            const int k = flipX ? dst.x + dst.w - 1 - (x0 + i) : x0 + i - dst.x;
            cols_[std::size_t(i)] = src.x + int((incx / 2 + std::uint64_t(k) * incx) >> 16);
        }
        row_.resize(std::size_t(n));
    }
    const bool plain = tint.white();
    for (int y = y0; y < y1; ++y) {
        const int k = flipY ? dst.y + dst.h - 1 - y : y - dst.y;
        const int ty = src.y + int((incy / 2 + std::uint64_t(k) * incy) >> 16);
        const std::uint32_t* texels = img.px.data() + std::size_t(ty) * std::size_t(img.w);
        std::uint32_t* d = px_ + std::size_t(y) * std::size_t(pitch_) + x0;
        const std::uint32_t* s;
        int first = 0;  // texel column of s[0] when texel for pixel
        if (identityX) {
            first = src.x + (x0 - dst.x);
            s = texels + first;
        } else {
            // Gathers the row's texels side by side, so that scaled and mirrored rows can use the
            // same run functions.
            for (int i = 0; i < n; ++i) row_[std::size_t(i)] = texels[cols_[std::size_t(i)]];
            s = row_.data();
        }
        // Tested before the opaque copy, because a tint changes the texels even of an opaque
        // image.
        if (!plain) {
            uiBlendRunTinted(d, s, n, tint);
            continue;
        }
        if (img.opaque) {
            std::memcpy(d, s, std::size_t(n) * 4);
            continue;
        }
        // Texel for pixel, the row's opaque run is copied and only its rims blend.
        int from = 0, to = 0;
        // Rows without an entry in solid keep an empty run and are blended whole.
        if (identityX && ty < int(img.solid.size())) {
            // solid holds image columns; subtracting first turns them into offsets in this run.
            // With a solid part of 20 to 80, first 30 and n 40, the offsets -10 and 50 clamp to 0
            // and 40, and the whole row is copied.
            from = std::clamp(img.solid[std::size_t(ty)].from - first, 0, n);
            to = std::clamp(img.solid[std::size_t(ty)].to - first, from, n);
        }
        // For a short run one blend call replaces three. The pixels are the same either way, since
        // uiBlendRun() stores opaque texels unchanged.
        if (to - from < 16) {
            uiBlendRun(d, s, n);
            continue;
        }
        uiBlendRun(d, s, from);
        std::memcpy(d + from, s + from, std::size_t(to - from) * 4);
        uiBlendRun(d + to, s + to, n - to);
    }
    // Counts the clipped area, including pixels whose texels were clear.
    touched_ += std::uint64_t(n) * std::uint64_t(y1 - y0);
}

}  // namespace gr
