/*
 * Turns a size and an offset into one convex four-corner polygon in body space, refusing a size
 * that is not finite and positive or that the object's transform flattens.
 */
#include "platform/physics/BoxCollider2D.hpp"

#include <cmath>

#include "platform/Log.hpp"
#include "platform/Registry.hpp"
#include "platform/physics/ShapeGeometry.hpp"

namespace gr {

GR_REGISTER_COMPONENT(BoxCollider2D);

using namespace shape;

namespace {

// Turns a corner vector into a box half-axis at least kSlop long; false if it has collapsed.
bool halfAxis(Vec2& v) {
    float len = v.magnitude();
    // Written as a negated test so that a NaN length is rejected too; len <= 1e-7f would let it
    // through.
    if (!(len > 1e-7f)) return false;
    if (len < kSlop) v = v * (kSlop / len);
    return true;
}

}  // namespace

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
    // Only the offset goes through the translation. The half-axes are directions, so under an
    // identity map a size of (2, 1) gives ex = (1, 0) and ey = (0, 0.5).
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

}  // namespace gr
