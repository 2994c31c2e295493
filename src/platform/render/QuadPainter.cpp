/*
 * Turns one parallelogram into raster calls. Unlit materials, and frames that light their pixels
 * afterwards, get a single quad. Otherwise the screen box the lights may reach is clipped to the
 * quad's box and mapped back into the quad's (s, t) coordinates. gridLines then cuts each axis,
 * fine inside that range and coarse outside, and the light is sampled at every crossing. The
 * scratch vectors are kept per thread and refilled on each use.
 */
#include "platform/render/QuadPainter.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"

namespace gr {

namespace {

// Fine cells per axis. With a coarse cell either side that is at most 51 lines, so 51 x 51 = 2601
// vertices a quad.
constexpr int kMaxCells = 48;

// Grid lines over [0, 1] that are fine inside [a, b] and coarse outside.
void gridLines(float a, float b, float lengthPx, float cellPx, std::vector<float>& out) {
    out.clear();
    out.push_back(0);
    if (a > 1e-4f) out.push_back(a);
    // With a = 0.25, b = 0.75, 200 px and 10 px cells, n is 10: lines at 0, 0.25, 0.30 ... 0.70,
    // 0.75, 1. A range touching 0 or 1 adds no second line there, which would make an empty cell.
    int n = std::clamp(int(std::ceil((b - a) * lengthPx / cellPx)), 1, kMaxCells);
    for (int i = 1; i < n; ++i) out.push_back(a + (b - a) * float(i) / float(n));
    if (b < 1 - 1e-4f) out.push_back(b);
    out.push_back(1);
}

}  // namespace

void paintQuad(DrawContext& ctx, const SoftImage* image, const WorldQuad& q, Color tint, const Material& m,
               bool filter) {
    if (!ctx.raster) return;
    Color c = tint * m.color();
    if (c.a <= 0) return;
    RasterOptions opt{m.blend, m.greyscale, filter};
    auto vertex = [](Vec2 s, float u, float v) {
        RasterVertex r;
        r.x = s.x;
        r.y = s.y;
        r.u = u;
        r.v = v;
        return r;
    };
    RasterVertex p0 = vertex(q.s0, q.u0, q.v0), p1 = vertex(q.s1, q.u1, q.v0), p3 = vertex(q.s3, q.u0, q.v1);
    if (!m.lit()) {
        ctx.raster->quad(image, p0, p1, p3, rasterColor(c), opt);
        return;
    }

    // Which part of the quad (in screen pixels) a light may reach.
    Vec2 s2 = q.s1 + q.s3 - q.s0;
    Vec2 lo{std::min({q.s0.x, q.s1.x, q.s3.x, s2.x}), std::min({q.s0.y, q.s1.y, q.s3.y, s2.y})};
    Vec2 hi{std::max({q.s0.x, q.s1.x, q.s3.x, s2.x}), std::max({q.s0.y, q.s1.y, q.s3.y, s2.y})};
    if (ctx.deferredLight) {
        // The lit frame lights these pixels afterwards: draw at full brightness.
        ctx.deferredLight->add(lo, hi);
        ctx.raster->quad(image, p0, p1, p3, rasterColor(c), opt);
        return;
    }
    // The midpoint of w1 and w3 is the quad's centre; its depth stands for the whole quad when
    // footprints are taken.
    float z = (q.w1.z + q.w3.z) * 0.5f;
    Vec2 llo{1e30f, 1e30f}, lhi{-1e30f, -1e30f};
    float minRadius = 1e30f;
    if (ctx.lights)
        for (const auto& s : ctx.lights->spots) {
            Vec2 centre;
            float r;
            if (!LightField::footprint(s, z, centre, r)) continue;
            // A negative radius counts as reaching the whole quad, with a nominal radius of 64 px
            // for the cell size below.
            if (r < 0) {
                llo = lo;
                lhi = hi;
                minRadius = std::min(minRadius, 64.0f / ctx.view->ppu);
                continue;
            }
            Vec2 sc = ctx.view->toScreen({centre.x, centre.y, z});
            float rp = r * ctx.view->ppu;
            llo = {std::min(llo.x, sc.x - rp), std::min(llo.y, sc.y - rp)};
            lhi = {std::max(lhi.x, sc.x + rp), std::max(lhi.y, sc.y + rp)};
            minRadius = std::min(minRadius, r);
        }
    // With no light in reach the box stays inverted (1e30 to -1e30) and leaves just below, so past
    // that test ctx.lights is not null.
    llo = {std::max(llo.x, lo.x), std::max(llo.y, lo.y)};
    lhi = {std::min(lhi.x, hi.x), std::min(lhi.y, hi.y)};
    if (lhi.x <= llo.x || lhi.y <= llo.y) {
        // No light reaches it: the ambient look.
        ctx.raster->quad(image, p0, p1, p3, rasterColor(c * Color{m.ambient.r, m.ambient.g, m.ambient.b, 1}), opt);
        return;
    }

    // The lit box in the quad's own (s, t) coordinates.
    Vec2 eu = q.s1 - q.s0, ev = q.s3 - q.s0;
    float det = eu.x * ev.y - ev.x * eu.y;
    if (std::fabs(det) < 1e-6f) return;
    // Solves p = s0 + eu * s + ev * t by Cramer's rule. With eu = (100, 0), ev = (0, -50), a point
    // 50 right and 25 up from s0 gives (0.5, 0.5).
    auto st = [&](Vec2 p) {
        Vec2 d = p - q.s0;
        return Vec2{(d.x * ev.y - ev.x * d.y) / det, (eu.x * d.y - d.x * eu.y) / det};
    };
    float sa = 1, sb = 0, ta = 1, tb = 0;
    for (Vec2 corner : {llo, lhi, Vec2{llo.x, lhi.y}, Vec2{lhi.x, llo.y}}) {
        Vec2 k = st(corner);
        sa = std::min(sa, k.x), sb = std::max(sb, k.x), ta = std::min(ta, k.y), tb = std::max(tb, k.y);
    }
    sa = std::clamp(sa, 0.0f, 1.0f), sb = std::clamp(sb, 0.0f, 1.0f);
    ta = std::clamp(ta, 0.0f, 1.0f), tb = std::clamp(tb, 0.0f, 1.0f);
    // A twelfth of the smallest radius on screen: 120 px gives 10 px cells, under 60 px stays at
    // 5, over 288 px at 24.
    float cellPx = std::clamp(minRadius * ctx.view->ppu / 12.0f, 5.0f, 24.0f);
    thread_local std::vector<float> us, vs;
    thread_local std::vector<RasterVertex> verts;
    thread_local std::vector<int> idx;
    gridLines(sa, std::max(sb, sa), eu.magnitude(), cellPx, us);
    gridLines(ta, std::max(tb, ta), ev.magnitude(), cellPx, vs);
    verts.clear();
    idx.clear();
    Vec3 wu = q.w1 - q.w0, wv = q.w3 - q.w0;
    for (float t : vs)
        for (float s : us) {
            RasterVertex r;
            Vec2 sp = q.s0 + eu * s + ev * t;
            r.x = sp.x;
            r.y = sp.y;
            r.u = q.u0 + (q.u1 - q.u0) * s;
            r.v = q.v0 + (q.v1 - q.v0) * t;
            Color l = ctx.lights->at(q.w0 + wu * s + wv * t, m.ambient);
            r.c = rasterColor(c * Color{l.r, l.g, l.b, 1});
            verts.push_back(r);
        }
    int nu = int(us.size());
    for (int j = 0; j + 1 < int(vs.size()); ++j)
        for (int i = 0; i + 1 < nu; ++i) {
            // Vertices were pushed row by row, so the next row is nu further on: with nu = 3, j =
            // 0, i = 1 the corners are 1, 2, 5, 4.
            int a = j * nu + i, b = a + 1, cc = a + nu + 1, d = a + nu;
            idx.insert(idx.end(), {a, b, cc, a, cc, d});
        }
    ctx.raster->mesh(image, verts.data(), idx.data(), int(idx.size()), opt);
}

}  // namespace gr
