#pragma once
#include <vector>

#include "platform/physics/Collider2D.hpp"

namespace gr {

// An open chain of two-sided segments through the points.
class EdgeCollider2D : public Collider2D {
    GR_COMPONENT(EdgeCollider2D)

public:
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
    void fields(FieldVisitor& v) override;

protected:
    bool buildPieces(const Affine2& toBody, std::vector<ShapePiece>& out, std::string& why) const override;
    void shapeInputs(std::vector<float>& out) const override;
};

}  // namespace gr
