/*
 * Turns a list of points into separate two-point edge pieces in body space, one per segment,
 * leaving out points that land on the one before.
 */
#include "platform/physics/EdgeCollider2D.hpp"

#include <cmath>

#include "platform/Log.hpp"
#include "platform/Registry.hpp"
#include "platform/physics/ShapeGeometry.hpp"

namespace gr {

GR_REGISTER_COMPONENT(EdgeCollider2D);

using namespace shape;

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
        // The distance is measured from the last point kept, not the last one read, so a run of
        // tiny steps still adds a point once it has gone farther than kSlop.
        if (chain.empty() || (q - chain.back()).sqrMagnitude() > kSlop * kSlop) chain.push_back(q);
    }
    if (chain.size() < 2) {
        why = "the points collapse into one";
        return false;
    }
    // A chain of n points gives n - 1 edges: three points give 0-1 and 1-2.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        ShapePiece p;
        p.kind = ShapePiece::Edge;
        p.vertices = {chain[i], chain[i + 1]};
        out.push_back(std::move(p));
    }
    return true;
}

}  // namespace gr
