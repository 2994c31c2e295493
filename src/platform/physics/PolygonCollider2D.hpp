#pragma once
#include <vector>

#include "platform/physics/Collider2D.hpp"

namespace gr {

// A closed outline, convex or not (split into triangles when it is concave or has more
// than eight corners); it must not cross itself.
class PolygonCollider2D : public Collider2D {
    GR_COMPONENT(PolygonCollider2D)

public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    void fields(FieldVisitor& v) override;

protected:
    bool buildPieces(const Affine2& toBody, std::vector<ShapePiece>& out, std::string& why) const override;
    void shapeInputs(std::vector<float>& out) const override;
};

}  // namespace gr
