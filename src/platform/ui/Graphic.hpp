#pragma once
// Base of every drawn widget (Image, Text): a colour with alpha, whether it
// takes pointer hits, and the tint a button's colour transition multiplies in.
#include "platform/Component.hpp"
#include "platform/ui/UiGeometry.hpp"

namespace gr {

class RectTransform;
class UiPainter;

class Graphic : public Component {
    GR_COMPONENT(Graphic)
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    void fields(FieldVisitor& v) override;
    void awake() override;  // adds the RectTransform when missing

    RectTransform* rectTransform() const;
    // Runtime tint (selectable transitions); not data.
    Color tint{1, 1, 1, 1};
    // The colour to draw with: colour x tint, alpha x the groups' alpha.
    Color drawColor(float groupAlpha) const {
        Color c = color * tint;
        c.a *= groupAlpha;
        return c;
    }

    // Draws the widget: r is its rectangle in its own space, m maps it to the canvas.
    virtual void draw(UiPainter& p, const UiMatrix& m, const UiRect& r, float groupAlpha) = 0;
    // Whether a point of its own space hits it (inside the rectangle already checked).
    virtual bool hit(Vec2 /*local*/) const { return true; }
};

// Fields every Graphic declares first.
void declareGraphicFields(Graphic& g, FieldVisitor& v);

}  // namespace gr
