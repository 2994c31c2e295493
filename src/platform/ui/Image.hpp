#pragma once
// A picture widget: a sprite (or a plain colour rectangle when it has none)
// tinted by its colour, optionally filled only partly, sliced, or kept to the
// sprite's proportions.
//
// fillAmount < 1 shows that part of the picture: horizontally from the left
// (fillOrigin 1: from the right), vertically from the bottom (1: from the top),
// or as a pie (Radial360) starting at the bottom (fillOrigin 1 right, 2 top,
// 3 left), clockwise unless fillClockwise is off. Sliced (type 1) keeps
// sliceBorder native pixels at the left/right and bottom/top edges unscaled.
#include "platform/ui/Graphic.hpp"

namespace gr {

enum class ImageType : int { Simple = 0, Sliced = 1 };
enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class Image : public Graphic {
    GR_COMPONENT(Image)
public:
    SpriteRef sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    Vec2 sliceBorder{0, 0};

    void fields(FieldVisitor& v) override;
    void draw(UiPainter& p, const UiMatrix& m, const UiRect& r, float groupAlpha) override;

    void setSprite(const SpriteRef& s) { sprite = s; }
    void setFillAmount(float f) { fillAmount = clamp01(f); }
    // The sprite's size in native pixels (canvas units at the reference size).
    Vec2 nativeSize() const;
    // Sizes the rectangle to the sprite's native pixels (anchors collapse to anchorMin).
    void setNativeSize();
    // The rectangle the picture covers inside r (r itself unless preserveAspect).
    UiRect pictureRect(const UiRect& r) const;
};

}  // namespace gr
