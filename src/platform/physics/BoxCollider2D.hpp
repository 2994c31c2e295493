/*
 * Declares a box shape, one unit on each side by default and centred on the collider's offset in
 * local space.
 */
#pragma once
#include "platform/physics/Collider2D.hpp"

namespace gr {

class BoxCollider2D : public Collider2D {
    GR_COMPONENT(BoxCollider2D)

public:
    Vec2 size{1, 1};
    void fields(FieldVisitor& v) override;

protected:
    bool buildPieces(const Affine2& toBody, std::vector<ShapePiece>& out, std::string& why) const override;
    void shapeInputs(std::vector<float>& out) const override;
};

}  // namespace gr
