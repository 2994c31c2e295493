#include "platform/physics/Collider2D.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Registry.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/World.hpp"

namespace gr {

GR_REGISTER_COMPONENT(BoxCollider2D);
GR_REGISTER_COMPONENT(CircleCollider2D);
GR_REGISTER_COMPONENT(PolygonCollider2D);
GR_REGISTER_COMPONENT(EdgeCollider2D);

namespace {

// Box2D's tolerances: points closer than kWeld merge in a polygon; edges and box
// sides shorter than kSlop are not worth a contact.
constexpr float kSlop = 0.005f;
constexpr float kWeld = 0.5f * kSlop;
constexpr int kMaxPolygon = 8;
constexpr float kMinArea = 1e-6f;

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float cross(Vec2 o, Vec2 a, Vec2 b) { return cross(a - o, b - o); }

// The hull Box2D will build from these points (same welding and gift wrapping), or
// empty when Box2D would find it degenerate.
std::vector<Vec2> convexHull(const std::vector<Vec2>& pts) {
    if (pts.size() < 3 || pts.size() > std::size_t(kMaxPolygon)) return {};
    std::vector<Vec2> ps;
    for (Vec2 v : pts) {
        bool unique = std::none_of(ps.begin(), ps.end(), [&](Vec2 q) { return (v - q).sqrMagnitude() < kWeld * kWeld; });
        if (unique) ps.push_back(v);
    }
    int n = int(ps.size());
    if (n < 3) return {};
    int i0 = 0;
    for (int i = 1; i < n; ++i)
        if (ps[i].x > ps[i0].x || (ps[i].x == ps[i0].x && ps[i].y < ps[i0].y)) i0 = i;
    std::vector<int> hull;
    int ih = i0;
    for (;;) {
        if (int(hull.size()) >= kMaxPolygon) return {};
        hull.push_back(ih);
        int ie = 0;
        for (int j = 1; j < n; ++j) {
            if (ie == ih) {
                ie = j;
                continue;
            }
            Vec2 r = ps[ie] - ps[hull.back()];
            Vec2 v = ps[j] - ps[hull.back()];
            float c = cross(r, v);
            if (c < 0.0f) ie = j;
            if (c == 0.0f && v.sqrMagnitude() > r.sqrMagnitude()) ie = j;
        }
        ih = ie;
        if (ie == i0) break;
    }
    if (hull.size() < 3) return {};
    std::vector<Vec2> out;
    for (int i : hull) out.push_back(ps[i]);
    float area = 0;
    for (std::size_t i = 1; i + 1 < out.size(); ++i) area += 0.5f * cross(out[0], out[i], out[i + 1]);
    if (!(area > kMinArea)) return {};
    return out;
}

// Drops repeated and collinear corners of a closed outline.
void simplifyOutline(std::vector<Vec2>& p) {
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            float scale = std::max((c - a).sqrMagnitude(), 1e-12f);
            if ((b - a).sqrMagnitude() < kWeld * kWeld || std::fabs(cross(a, b, c)) < 1e-7f * scale) {
                p.erase(p.begin() + std::ptrdiff_t(i));
                changed = true;
                break;
            }
        }
    }
}

float signedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) a += cross(p[i], p[(i + 1) % p.size()]);
    return 0.5f * a;
}

bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool selfCrossing(const std::vector<Vec2>& p) {
    std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (segmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise outline; false if no ear is left.
bool triangulate(std::vector<Vec2> p, std::vector<std::array<Vec2, 3>>& out) {
    while (p.size() > 3) {
        std::size_t n = p.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n; ++i) {
            Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            if (cross(a, b, c) <= 0) continue;  // reflex corner
            bool empty = true;
            for (std::size_t k = 0; k < n && empty; ++k) {
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                if (insideTriangle(p[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + std::ptrdiff_t(i));
            clipped = true;
            break;
        }
        if (!clipped) return false;
    }
    out.push_back({p[0], p[1], p[2]});
    return true;
}

bool isConvex(const std::vector<Vec2>& p) {
    for (std::size_t i = 0; i < p.size(); ++i)
        if (cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= 0) return false;
    return true;
}

// Turns a corner vector into a box half-axis at least kSlop long; false if it has collapsed.
bool halfAxis(Vec2& v) {
    float len = v.magnitude();
    if (!(len > 1e-7f)) return false;
    if (len < kSlop) v = v * (kSlop / len);
    return true;
}

const char* kCollapsed = "the shape collapses under its object's scale";

std::string vecText(Vec2 v) { return logLine("(", v.x, ", ", v.y, ")"); }

bool pointsFinite(const std::vector<Vec2>& pts) { return std::all_of(pts.begin(), pts.end(), [](Vec2 p) { return finite(p); }); }

void pushPoints(std::vector<float>& out, const std::vector<Vec2>& pts) {
    out.push_back(float(pts.size()));
    for (Vec2 p : pts) {
        out.push_back(p.x);
        out.push_back(p.y);
    }
}

}  // namespace

// ---------------------------------------------------------------- Collider2D

void Collider2D::fields(FieldVisitor& v) {
    v("isTrigger", isTrigger);
    v("offset", offset);
    v("friction", friction);
    v("bounciness", bounciness);
}

void Collider2D::onEnable() { world().physics().addCollider(this); }

void Collider2D::onDisable() {
    if (phys_) phys_->removeCollider(this);
}

void Collider2D::onDestroy() { world().physics().colliderDestroyed(this); }

Collider2D::~Collider2D() {
    if (PhysicsWorld* pw = phys_) {
        pw->removeCollider(this);
        pw->forgetCollider(this);
    }
}

Rigidbody2D* Collider2D::attachedRigidbody() {
    if (phys_) phys_->syncTransforms();
    return rb_;
}

bool Collider2D::overlapPoint(Vec2 p) {
    if (!phys_ || !finite(p)) return false;
    for (Collider2D* c : phys_->overlapPointAll(p))
        if (c == this) return true;
    return false;
}

void Collider2D::shapeInputs(std::vector<float>& out) const {
    out.push_back(offset.x);
    out.push_back(offset.y);
    out.push_back(friction);
    out.push_back(bounciness);
}

// ---------------------------------------------------------------- BoxCollider2D

void BoxCollider2D::fields(FieldVisitor& v) {
    Collider2D::fields(v);
    v("size", size);
}

void BoxCollider2D::shapeInputs(std::vector<float>& out) const {
    Collider2D::shapeInputs(out);
    out.push_back(size.x);
    out.push_back(size.y);
}

bool BoxCollider2D::buildPieces(const Affine2& m, std::vector<ShapePiece>& out, std::string& why) const {
    if (!finite(size) || !finite(offset)) {
        why = "size " + vecText(size) + " or offset " + vecText(offset) + " is not a finite number";
        return false;
    }
    if (size.x <= 0 || size.y <= 0) {
        why = "size must be positive, got " + vecText(size);
        return false;
    }
    Vec2 c = m.point(offset);
    Vec2 ex = m.vector({size.x * 0.5f, 0});
    Vec2 ey = m.vector({0, size.y * 0.5f});
    ShapePiece p;
    if (halfAxis(ex) && halfAxis(ey))
        p.vertices = convexHull({c - ex - ey, c + ex - ey, c + ex + ey, c - ex + ey});
    if (p.vertices.empty()) {
        why = kCollapsed;
        return false;
    }
    out.push_back(std::move(p));
    return true;
}

// ---------------------------------------------------------------- CircleCollider2D

void CircleCollider2D::fields(FieldVisitor& v) {
    Collider2D::fields(v);
    v("radius", radius);
}

void CircleCollider2D::shapeInputs(std::vector<float>& out) const {
    Collider2D::shapeInputs(out);
    out.push_back(radius);
}

bool CircleCollider2D::buildPieces(const Affine2& m, std::vector<ShapePiece>& out, std::string& why) const {
    if (!std::isfinite(radius) || !finite(offset)) {
        why = logLine("radius ", radius, " or offset ", vecText(offset), " is not a finite number");
        return false;
    }
    if (radius <= 0) {
        why = logLine("radius must be positive, got ", radius);
        return false;
    }
    float scale = std::max(Vec2{m.a, m.b}.magnitude(), Vec2{m.c, m.d}.magnitude());
    ShapePiece p;
    p.kind = ShapePiece::Circle;
    p.center = m.point(offset);
    p.radius = radius * scale;
    if (!(p.radius > 1e-6f)) {
        why = kCollapsed;
        return false;
    }
    out.push_back(std::move(p));
    return true;
}

// ---------------------------------------------------------------- PolygonCollider2D

void PolygonCollider2D::fields(FieldVisitor& v) {
    Collider2D::fields(v);
    v("points", points);
}

void PolygonCollider2D::shapeInputs(std::vector<float>& out) const {
    Collider2D::shapeInputs(out);
    pushPoints(out, points);
}

bool PolygonCollider2D::buildPieces(const Affine2& m, std::vector<ShapePiece>& out, std::string& why) const {
    if (points.size() < 3) {
        why = logLine("an outline needs at least 3 points, got ", points.size());
        return false;
    }
    if (!pointsFinite(points) || !finite(offset)) {
        why = "a point or the offset is not a finite number";
        return false;
    }
    std::vector<Vec2> outline;
    for (Vec2 p : points) outline.push_back(m.point(p + offset));
    simplifyOutline(outline);
    if (outline.size() < 3 || std::fabs(signedArea(outline)) <= kMinArea) {
        why = "the outline has no area";
        return false;
    }
    if (signedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
    if (selfCrossing(outline)) {
        why = "the outline crosses itself";
        return false;
    }
    auto add = [&](std::vector<Vec2> corners) {
        ShapePiece p;
        p.vertices = convexHull(corners);
        if (!p.vertices.empty()) out.push_back(std::move(p));
    };
    if (isConvex(outline)) {
        // Fans of at most eight corners, each convex since the whole is.
        for (std::size_t k = 1; k + 1 < outline.size(); k += kMaxPolygon - 2) {
            std::vector<Vec2> fan{outline[0]};
            for (std::size_t j = k; j < outline.size() && j < k + kMaxPolygon - 1; ++j) fan.push_back(outline[j]);
            add(fan);
        }
    } else {
        std::vector<std::array<Vec2, 3>> tris;
        if (!triangulate(outline, tris)) {
            why = "the outline cannot be split into triangles";
            return false;
        }
        for (auto& t : tris) add({t[0], t[1], t[2]});
    }
    if (out.empty()) {
        why = kCollapsed;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- EdgeCollider2D

void EdgeCollider2D::fields(FieldVisitor& v) {
    Collider2D::fields(v);
    v("points", points);
}

void EdgeCollider2D::shapeInputs(std::vector<float>& out) const {
    Collider2D::shapeInputs(out);
    pushPoints(out, points);
}

bool EdgeCollider2D::buildPieces(const Affine2& m, std::vector<ShapePiece>& out, std::string& why) const {
    if (points.size() < 2) {
        why = logLine("an edge chain needs at least 2 points, got ", points.size());
        return false;
    }
    if (!pointsFinite(points) || !finite(offset)) {
        why = "a point or the offset is not a finite number";
        return false;
    }
    std::vector<Vec2> chain;
    for (Vec2 p : points) {
        Vec2 q = m.point(p + offset);
        if (chain.empty() || (q - chain.back()).sqrMagnitude() > kSlop * kSlop) chain.push_back(q);
    }
    if (chain.size() < 2) {
        why = "the points collapse into one";
        return false;
    }
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        ShapePiece p;
        p.kind = ShapePiece::Edge;
        p.vertices = {chain[i], chain[i + 1]};
        out.push_back(std::move(p));
    }
    return true;
}

}  // namespace gr
