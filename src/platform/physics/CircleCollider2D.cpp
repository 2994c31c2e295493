/*
 * Turns a radius and an offset into one circle in body space. The result stays a circle under a
 * non-uniform scale, taking the larger of the two.
 */
#include "platform/physics/CircleCollider2D.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Log.hpp"
#include "platform/Registry.hpp"
#include "platform/physics/ShapeGeometry.hpp"

namespace gr {

GR_REGISTER_COMPONENT(CircleCollider2D);

using namespace shape;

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
    // The map's columns are the images of the local x and y axes, so their lengths are the two
    // scales: a radius of 0.5 under scales 2 and 3 becomes 1.5.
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

}  // namespace gr
