#pragma once
#include "platform/physics/Collider2D.hpp"

namespace gr {

class CircleCollider2D : public Collider2D {
    GR_COMPONENT(CircleCollider2D)

public:
    float radius = 0.5f;  // scaled by the larger of the x and y scales
    void fields(FieldVisitor& v) override;

protected:
    bool buildPieces(const Affine2& toBody, std::vector<ShapePiece>& out, std::string& why) const override;
    void shapeInputs(std::vector<float>& out) const override;
};

}  // namespace gr
