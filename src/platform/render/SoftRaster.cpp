#include "platform/render/SoftRaster.hpp"

#include <algorithm>
#include <cmath>

namespace gr {

namespace {

constexpr int kNoColor = 0, kUniform = 1, kInterp = 2;

inline std::uint32_t clampByte(int v) { return std::uint32_t(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// dst = src + dst * (1 - src.a), both premultiplied.
inline std::uint32_t over(std::uint32_t s, std::uint32_t d) {
    std::uint32_t ia = 256 - (s >> 24);
    std::uint32_t rb = (((d & 0x00FF00FFu) * ia) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = (((d >> 8) & 0x00FF00FFu) * ia) & 0xFF00FF00u;
    return s + rb + ag;
}

inline std::uint32_t addSat(std::uint32_t s, std::uint32_t d) {
    std::uint32_t r = std::min<std::uint32_t>(255, ((d >> 16) & 255) + ((s >> 16) & 255));
    std::uint32_t g = std::min<std::uint32_t>(255, ((d >> 8) & 255) + ((s >> 8) & 255));
    std::uint32_t b = std::min<std::uint32_t>(255, (d & 255) + (s & 255));
    return (d & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

// Premultiplied texel times a premultiplied colour given as 0..256 multipliers.
inline std::uint32_t modulate(std::uint32_t s, int ca, int cr, int cg, int cb) {
    std::uint32_t a = ((s >> 24) * std::uint32_t(ca)) >> 8;
    std::uint32_t r = (((s >> 16) & 255) * std::uint32_t(cr)) >> 8;
    std::uint32_t g = (((s >> 8) & 255) * std::uint32_t(cg)) >> 8;
    std::uint32_t b = ((s & 255) * std::uint32_t(cb)) >> 8;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

inline std::uint32_t grey(std::uint32_t s) {
    std::uint32_t l = (77 * ((s >> 16) & 255) + 150 * ((s >> 8) & 255) + 29 * (s & 255)) >> 8;
    return (s & 0xFF000000u) | (l << 16) | (l << 8) | l;
}

// Attributes of one span, in fixed point: texel coordinates 16.16, colour
// channels as 0..256 multipliers with 16 fractional bits.
struct SpanState {
    int u, v, du, dv;
    int c[4], dc[4];  // a, r, g, b
};

inline std::uint32_t blendPixel(std::uint32_t src, std::uint32_t dst, BlendMode b) {
    if (b == BlendMode::Alpha) return (src >> 24) == 255 ? src : over(src, dst);
    return addSat(src, dst);
}

// a + (b - a) * f / 256 on all four channels at once.
inline std::uint32_t lerpPixel(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    std::uint32_t g = 256 - f;
    std::uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u;
    return rb | ag;
}

// A textured span. Clamp: some texel coordinates of the span fall outside the
// image (edges, rounding) and must be clamped; most spans need no clamping.
// Filter: bilinear between the four nearest texels (always clamped).
template <int Col, BlendMode B, bool Clamp, bool Filter = false>
void texSpan(std::uint32_t* d, int n, const SoftImage* img, SpanState s, bool desat) {
    const std::uint32_t* tp = img->px.data();
    const int tw = img->w, wm = img->w - 1, hm = img->h - 1;
    auto fetch = [&](int u, int v) {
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
            return lerpPixel(lerpPixel(r0[x0], r0[x1], fx), lerpPixel(r1[x0], r1[x1], fx), fy);
        } else {
            int tx = u >> 16, ty = v >> 16;
            if constexpr (Clamp) {
                tx = tx < 0 ? 0 : (tx > wm ? wm : tx);
                ty = ty < 0 ? 0 : (ty > hm ? hm : ty);
            }
            return tp[ty * tw + tx];
        }
    };
    if constexpr (!Clamp && !Filter && Col == kNoColor) {
        // Axis-aligned rows (the usual sprite): one texel row per span.
        if (s.dv == 0 && !desat) {
            const std::uint32_t* row = tp + (s.v >> 16) * tw;
            if (img->opaque && B == BlendMode::Alpha) {
                for (int i = 0; i < n; ++i, s.u += s.du) d[i] = row[s.u >> 16];
                return;
            }
            for (int i = 0; i < n; ++i, s.u += s.du) {
                std::uint32_t src = row[s.u >> 16];
                if (src == 0) continue;
                d[i] = blendPixel(src, d[i], B);
            }
            return;
        }
    }
    if (Col == kNoColor && B == BlendMode::Alpha && img->opaque && !desat) {
        for (int i = 0; i < n; ++i, s.u += s.du, s.v += s.dv) d[i] = fetch(s.u, s.v);
        return;
    }
    for (int i = 0; i < n; ++i) {
        std::uint32_t src = fetch(s.u, s.v);
        s.u += s.du;
        s.v += s.dv;
        if constexpr (Col == kInterp) {
            if (src >> 24) src = modulate(src, s.c[0] >> 16, s.c[1] >> 16, s.c[2] >> 16, s.c[3] >> 16);
            for (int k = 0; k < 4; ++k) s.c[k] += s.dc[k];
        } else if constexpr (Col == kUniform) {
            if (src >> 24) src = modulate(src, s.c[0] >> 16, s.c[1] >> 16, s.c[2] >> 16, s.c[3] >> 16);
        }
        if (src == 0) continue;
        if (desat) src = grey(src);
        d[i] = blendPixel(src, d[i], B);
    }
}

template <int Col, BlendMode B>
void solidSpan(std::uint32_t* d, int n, const SoftImage*, SpanState s, bool desat) {
    auto ch = [](int v) { return std::uint32_t(std::clamp(v >> 16, 0, 255)); };
    auto colour = [&] { return (ch(s.c[0]) << 24) | (ch(s.c[1]) << 16) | (ch(s.c[2]) << 8) | ch(s.c[3]); };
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

template <int Col, BlendMode B>
SpanFn pickTex(bool clamp, bool filter) {
    if (filter) return &texSpan<Col, B, true, true>;
    return clamp ? &texSpan<Col, B, true> : &texSpan<Col, B, false>;
}

template <BlendMode B>
SpanFn pickSpanB(bool tex, int col, bool clamp, bool filter) {
    if (!tex) return col == kInterp ? &solidSpan<kInterp, B> : &solidSpan<kUniform, B>;
    if (col == kNoColor) return pickTex<kNoColor, B>(clamp, filter);
    if (col == kUniform) return pickTex<kUniform, B>(clamp, filter);
    return pickTex<kInterp, B>(clamp, filter);
}

SpanFn pickSpan(bool tex, int col, BlendMode b, bool clamp, bool filter = false) {
    return b == BlendMode::Alpha ? pickSpanB<BlendMode::Alpha>(tex, col, clamp, filter)
                                 : pickSpanB<BlendMode::Additive>(tex, col, clamp, filter);
}

// Whether texel coordinates from (u, v) over n steps stay inside the image.
inline bool needsClamp(const SoftImage* img, const SpanState& s, int n) {
    if (!img) return false;
    long long u1 = (long long)s.u + (long long)s.du * (n - 1), v1 = (long long)s.v + (long long)s.dv * (n - 1);
    long long wmax = (long long)img->w << 16, hmax = (long long)img->h << 16;
    return s.u < 0 || s.v < 0 || u1 < 0 || v1 < 0 || s.u >= wmax || u1 >= wmax || s.v >= hmax || v1 >= hmax;
}

// Linear attribute over the plane of three points: value(x, y) = a0 + dx * (x - x0) + dy * (y - y0).
struct Plane {
    float a0, dx, dy;
};

inline Plane plane(float x0, float y0, float x1, float y1, float x2, float y2, float a0, float a1, float a2,
                   float invDet) {
    float e1x = x1 - x0, e1y = y1 - y0, e2x = x2 - x0, e2y = y2 - y0;
    return {a0, ((a1 - a0) * e2y - (a2 - a0) * e1y) * invDet, ((a2 - a0) * e1x - (a1 - a0) * e2x) * invDet};
}

inline bool isWhite(const RasterColor& c) { return c.r >= 1 && c.g >= 1 && c.b >= 1 && c.a >= 1; }

// Premultiplied 0..256 multipliers of a straight colour.
inline void premulMult(const RasterColor& c, float out[4]) {
    float a = std::clamp(c.a, 0.0f, 1.0f);
    out[0] = a * 256.0f;
    out[1] = std::clamp(c.r, 0.0f, 1.0f) * a * 256.0f;
    out[2] = std::clamp(c.g, 0.0f, 1.0f) * a * 256.0f;
    out[3] = std::clamp(c.b, 0.0f, 1.0f) * a * 256.0f;
}

}  // namespace

void SoftRaster::setTarget(std::uint32_t* pixels, int width, int height, int pitchBytes) {
    px_ = pixels;
    w_ = width;
    h_ = height;
    pitch_ = pitchBytes / 4;
    touched_ = 0;
    resetClip();
}

void SoftRaster::setClip(int x, int y, int w, int h) {
    cx0_ = std::clamp(x, 0, w_);
    cy0_ = std::clamp(y, 0, h_);
    cx1_ = std::clamp(x + w, cx0_, w_);
    cy1_ = std::clamp(y + h, cy0_, h_);
}

void SoftRaster::resetClip() { setClip(0, 0, w_, h_); }

void SoftRaster::clear(RasterColor c) {
    std::uint32_t v = 0xFF000000u | (clampByte(int(std::lround(c.r * 255))) << 16) |
                      (clampByte(int(std::lround(c.g * 255))) << 8) | clampByte(int(std::lround(c.b * 255)));
    for (int y = 0; y < h_; ++y) std::fill_n(px_ + std::size_t(y) * pitch_, w_, v);
}

template <class Span>
void SoftRaster::fillPolygon(const float* xs, const float* ys, int n, Span&& span) {
    float ymin = ys[0], ymax = ys[0];
    for (int i = 1; i < n; ++i) {
        ymin = std::min(ymin, ys[i]);
        ymax = std::max(ymax, ys[i]);
    }
    if (!(ymax > ymin)) return;  // also rejects NaN
    int y0 = std::max(cy0_, int(std::ceil(ymin - 0.5f)));
    int y1 = std::min(cy1_, int(std::ceil(ymax - 0.5f)));
    for (int y = y0; y < y1; ++y) {
        float yc = float(y) + 0.5f;
        float xl = 1e30f, xr = -1e30f;
        for (int i = 0; i < n; ++i) {
            int j = i + 1 == n ? 0 : i + 1;
            // Endpoints ordered by y, so two shapes sharing an edge compute the same crossing.
            float ax = xs[i], ay = ys[i], bx = xs[j], by = ys[j];
            if (ay > by) {
                std::swap(ax, bx);
                std::swap(ay, by);
            }
            if (!(yc >= ay && yc < by)) continue;
            float x = ax + (yc - ay) * (bx - ax) / (by - ay);
            xl = std::min(xl, x);
            xr = std::max(xr, x);
        }
        if (xr < xl) continue;
        int x0 = std::max(cx0_, int(std::ceil(xl - 0.5f)));
        int x1 = std::min(cx1_, int(std::ceil(xr - 0.5f)));
        if (x1 > x0) {
            span(y, x0, x1);
            touched_ += std::uint64_t(x1 - x0);
        }
    }
}

void SoftRaster::quad(const SoftImage* image, const RasterVertex& p0, const RasterVertex& p1, const RasterVertex& p3,
                      RasterColor color, const RasterOptions& o) {
    if (!px_ || color.a <= 0.0f) return;
    if (image && (image->w <= 0 || image->h <= 0)) return;
    float xs[4] = {p0.x, p1.x, p1.x + p3.x - p0.x, p3.x};
    float ys[4] = {p0.y, p1.y, p1.y + p3.y - p0.y, p3.y};
    float det = (p1.x - p0.x) * (p3.y - p0.y) - (p3.x - p0.x) * (p1.y - p0.y);
    if (std::fabs(det) < 1e-6f) return;
    float inv = 1.0f / det;
    float tw = image ? float(image->w) : 0, th = image ? float(image->h) : 0;
    Plane pu = plane(p0.x, p0.y, p1.x, p1.y, p3.x, p3.y, p0.u * tw, p1.u * tw, p3.u * tw, inv);
    Plane pv = plane(p0.x, p0.y, p1.x, p1.y, p3.x, p3.y, p0.v * th, p1.v * th, p3.v * th, inv);
    int col = isWhite(color) ? kNoColor : kUniform;
    if (!image) col = kUniform;
    float m[4];
    premulMult(color, m);
    bool desat = o.desaturate;
    SpanFn fast = pickSpan(image != nullptr, col, o.blend, false, o.filter),
           safe = pickSpan(image != nullptr, col, o.blend, true, o.filter);
    fillPolygon(xs, ys, 4, [&](int y, int x0, int x1) {
        float fx = float(x0) + 0.5f - p0.x, fy = float(y) + 0.5f - p0.y;
        SpanState s{};
        s.u = int(std::lround((pu.a0 + pu.dx * fx + pu.dy * fy) * 65536.0f));
        s.v = int(std::lround((pv.a0 + pv.dx * fx + pv.dy * fy) * 65536.0f));
        s.du = int(std::lround(pu.dx * 65536.0f));
        s.dv = int(std::lround(pv.dx * 65536.0f));
        for (int k = 0; k < 4; ++k) s.c[k] = int(m[k] * 65536.0f), s.dc[k] = 0;
        (needsClamp(image, s, x1 - x0) ? safe : fast)(px_ + std::size_t(y) * pitch_ + x0, x1 - x0, image, s, desat);
    });
}

void SoftRaster::triangle(const SoftImage* image, const RasterVertex& a, const RasterVertex& b,
                          const RasterVertex& c, const RasterOptions& o) {
    if (!px_) return;
    if (image && (image->w <= 0 || image->h <= 0)) return;
    float det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::fabs(det) < 1e-6f) return;
    if (a.c.a <= 0 && b.c.a <= 0 && c.c.a <= 0) return;
    float inv = 1.0f / det;
    float xs[3] = {a.x, b.x, c.x}, ys[3] = {a.y, b.y, c.y};
    float tw = image ? float(image->w) : 0, th = image ? float(image->h) : 0;
    Plane pu = plane(a.x, a.y, b.x, b.y, c.x, c.y, a.u * tw, b.u * tw, c.u * tw, inv);
    Plane pv = plane(a.x, a.y, b.x, b.y, c.x, c.y, a.v * th, b.v * th, c.v * th, inv);
    float ma[4], mb[4], mc[4];
    premulMult(a.c, ma);
    premulMult(b.c, mb);
    premulMult(c.c, mc);
    bool same = true;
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
        s.u = int(std::lround((pu.a0 + pu.dx * fx + pu.dy * fy) * 65536.0f));
        s.v = int(std::lround((pv.a0 + pv.dx * fx + pv.dy * fy) * 65536.0f));
        s.du = int(std::lround(pu.dx * 65536.0f));
        s.dv = int(std::lround(pv.dx * 65536.0f));
        for (int k = 0; k < 4; ++k) {
            float v0 = std::clamp(pc[k].a0 + pc[k].dx * fx + pc[k].dy * fy, 0.0f, 256.0f);
            s.c[k] = int(v0 * 65536.0f);
            s.dc[k] = col == kInterp ? int(pc[k].dx * 65536.0f) : 0;
        }
        if (col == kInterp && x1 - x0 > 1) {
            // Keep the far end inside 0..256 too: the plane may overshoot past a corner.
            for (int k = 0; k < 4; ++k) {
                float v1 = std::clamp(pc[k].a0 + pc[k].dx * (fx + float(x1 - x0 - 1)) + pc[k].dy * fy, 0.0f, 256.0f);
                s.dc[k] = int((v1 * 65536.0f - float(s.c[k])) / float(x1 - x0 - 1));
            }
        }
        (needsClamp(image, s, x1 - x0) ? safe : fast)(px_ + std::size_t(y) * pitch_ + x0, x1 - x0, image, s, desat);
    });
}

void SoftRaster::mesh(const SoftImage* image, const RasterVertex* v, const int* indices, int indexCount,
                      const RasterOptions& o) {
    for (int i = 0; i + 2 < indexCount; i += 3) triangle(image, v[indices[i]], v[indices[i + 1]], v[indices[i + 2]], o);
}

void premultiplyInto(SoftImage& out, const std::uint32_t* argb, int w, int h, int pitchBytes) {
    out.w = w;
    out.h = h;
    out.px.resize(std::size_t(w) * h);
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = reinterpret_cast<const std::uint32_t*>(
            reinterpret_cast<const unsigned char*>(argb) + std::size_t(y) * pitchBytes);
        std::uint32_t* o = out.px.data() + std::size_t(y) * w;
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = row[x], a = p >> 24;
            if (a != 255) opaque = false;
            if (a == 255) {
                o[x] = p;
            } else if (a == 0) {
                o[x] = 0;
            } else {
                std::uint32_t r = (((p >> 16) & 255) * a + 127) / 255;
                std::uint32_t g = (((p >> 8) & 255) * a + 127) / 255;
                std::uint32_t b = ((p & 255) * a + 127) / 255;
                o[x] = (a << 24) | (r << 16) | (g << 8) | b;
            }
        }
    }
    out.opaque = opaque;
}

}  // namespace gr
