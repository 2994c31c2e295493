/*
 * Turns a list of points into a mitred strip of triangles for the software rasteriser. prepare()
 * moves the points to world and screen space, drops repeats, closes a loop and rejects lines that
 * are off screen. draw() then works only from the points, material and depth that prepare() left
 * in the members, so it must follow a prepare() that returned true in the same frame; its indexing
 * relies on there being at least two points.
 */
#include "platform/render/LineRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/Registry.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/World.hpp"
#include "platform/render/QuadPainter.hpp"

namespace gr {

GR_REGISTER_COMPONENT(LineRenderer);

void LineRenderer::fields(FieldVisitor& v) {
    v("points", points);
    v("useWorldSpace", useWorldSpace);
    v("loop", loop);
    v("startWidth", startWidth);
    v("endWidth", endWidth);
    v("startColor", startColor);
    v("endColor", endColor);
    v("material", material);
    v("sortingOrder", sortingOrder);
}

void LineRenderer::onEnable() { world().renderer().addDrawable(this); }
void LineRenderer::onDisable() { world().renderer().removeDrawable(this); }

// A negative count empties the list; cast to size_t unclamped, it would ask for a huge one.
void LineRenderer::setPositionCount(int n) {
    n = std::max(n, 0);
    Vec3 fill = points.empty() ? Vec3{} : points.back();
    points.resize(std::size_t(n), fill);
}

void LineRenderer::setPosition(int i, Vec3 p) {
    if (i >= 0 && i < int(points.size())) points[std::size_t(i)] = p;
}

Vec3 LineRenderer::getPosition(int i) const {
    return i >= 0 && i < int(points.size()) ? points[std::size_t(i)] : Vec3{};
}

Material* LineRenderer::materialAsset() {
    // The flag is needed besides the name: an empty material name equals the initial
    // materialName_, so without it the first lookup would be skipped and material_ would stay
    // null.
    if (!materialResolved_ || materialName_ != material.name) {
        materialName_ = material.name;
        material_ = world().renderer().materials().get(material.name, gameObject()->path());
        materialResolved_ = true;
    }
    return material_;
}

bool LineRenderer::prepare(const DrawContext& ctx) {
    if (points.size() < 2 || !ctx.view->hasCamera) return false;
    materialAsset();
    const Mat4& m = gameObject()->transform().localToWorld();
    world_.clear();
    screen_.clear();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vec3& p : points) {
        Vec3 w = useWorldSpace ? p : m.point(p);
        Vec2 s = ctx.view->toScreen(w);
        // Points that fall on the same spot would give no direction.
        if (!screen_.empty() && (s - screen_.back()).sqrMagnitude() < 1e-4f) continue;
        world_.push_back(w);
        screen_.push_back(s);
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    // The closing point is a copy of the first, so the last segment needs no special case in
    // draw(). A list that already ends where it starts is left alone, as a second copy would make
    // a segment without direction.
    if (loop && screen_.size() > 2 && (screen_.front() - screen_.back()).sqrMagnitude() >= 1e-4f) {
        world_.push_back(world_.front());
        screen_.push_back(screen_.front());
    }
    if (screen_.size() < 2) return false;
    // World width becomes pixels: a width of 0.1 at 100 pixels per unit pads the bounds by 12.
    float pad = std::max(startWidth, endWidth) * ctx.view->ppu + 2;
    if (!ctx.view->onScreen(lo - Vec2{pad, pad}, hi + Vec2{pad, pad})) return false;
    // Sorting depth comes from the object, even when the points are in world space.
    depth_ = gameObject()->transform().position().z;
    return true;
}

void LineRenderer::draw(DrawContext& ctx) {
    if (!ctx.raster || !material_) return;
    const std::size_t n = screen_.size();
    // Distance is measured in world units, so width and colour follow the line's real length and
    // not the number of points.
    std::vector<float> along(n, 0);
    for (std::size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vec3::distance(world_[i], world_[i - 1]);
    float total = along.back() > 0 ? along.back() : 1;
    bool closed = loop && n > 2 && (screen_.front() - screen_.back()).sqrMagnitude() < 1e-4f;
    auto normal = [](Vec2 d) { return Vec2{-d.y, d.x}; };
    auto dirAt = [&](std::size_t a, std::size_t b) { return (screen_[b] - screen_[a]).normalized(); };

    Color mc = material_->color();
    bool lit = material_->lit() && ctx.lights;
    // Two corners per point, half a pixel beyond the line's edge; the rasteriser
    // fades the coverage over that last pixel.
    std::vector<RasterVertex> verts;
    std::vector<float> edges;
    verts.reserve(n * 2);
    edges.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 nPrev, nNext;
        bool hasPrev = i > 0 || closed, hasNext = i + 1 < n || closed;
        // On a closed line the first and last points coincide, so each borrows the direction of
        // the segment across the seam. Both then get the same mitre and the ends meet.
        if (hasPrev) nPrev = normal(i > 0 ? dirAt(i - 1, i) : dirAt(n - 2, n - 1));
        if (hasNext) nNext = normal(i + 1 < n ? dirAt(i, i + 1) : dirAt(0, 1));
        if (!hasPrev) nPrev = nNext;
        if (!hasNext) nNext = nPrev;
        Vec2 miter = (nPrev + nNext).normalized();
        float scale = 1;
        // The two normals cancel when the line doubles straight back; the previous normal is used
        // at plain width.
        if (miter.sqrMagnitude() == 0) miter = nPrev;
        else scale = 1.0f / std::max(Vec2::dot(miter, nNext), 0.25f);  // mitre limit: 4 widths
        float t = along[i] / total;
        // Half the width in pixels plus the soft half pixel: 0.1 at 100 pixels per unit gives 5.5.
        float edge = std::max(lerpf(startWidth, endWidth, t) * ctx.view->ppu * 0.5f, 0.0f) + 0.5f;
        Color c = Color::lerp(startColor, endColor, t) * mc;
        if (material_->greyscale) {
            float l = 0.30f * c.r + 0.59f * c.g + 0.11f * c.b;
            c = {l, l, l, c.a};
        }
        // Light comes after the greyscale step, so coloured light still tints a grey line. It is
        // sampled at the points only, and the alpha factor of 1 keeps the line's own opacity.
        if (lit) {
            Color l = ctx.lights->at(world_[i], material_->ambient);
            c = c * Color{l.r, l.g, l.b, 1};
        }
        for (float k : {1.0f, -1.0f}) {
            RasterVertex v;
            Vec2 p = screen_[i] + miter * (k * edge * scale);
            v.x = p.x;
            v.y = p.y;
            v.c = rasterColor(c);
            verts.push_back(v);
        }
        edges.push_back(edge);
    }
    RasterOptions opt{material_->blend, false};
    // Each segment is a quad cut along l0 to r1. The side values run from 1 on the left edge to -1
    // on the right, and must stay in the same corner order as the vertices and edge widths passed
    // with them.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const RasterVertex &l0 = verts[i * 2], &r0 = verts[i * 2 + 1], &l1 = verts[i * 2 + 2], &r1 = verts[i * 2 + 3];
        const float sideA[3] = {1, -1, -1}, edgeA[3] = {edges[i], edges[i], edges[i + 1]};
        const float sideB[3] = {1, -1, 1}, edgeB[3] = {edges[i], edges[i + 1], edges[i + 1]};
        ctx.raster->lineTriangle(l0, r0, r1, sideA, edgeA, opt);
        ctx.raster->lineTriangle(l0, r1, l1, sideB, edgeB, opt);
    }
}

}  // namespace gr
