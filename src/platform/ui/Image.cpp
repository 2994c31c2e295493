/*
 * Draws a sprite or a plain colour rectangle, whole or partly filled. draw() fits the picture into
 * the widget's rectangle, clamps the fill amount and ends in one painter call for the full, strip
 * or pie form. Native sizes come from the UiSystem's sprites.
 */
#include "platform/ui/Image.hpp"

#include "platform/GameObject.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiPainter.hpp"
#include "platform/ui/UiSystem.hpp"

namespace gr {

GR_REGISTER_COMPONENT(Image);

void Image::fields(FieldVisitor& v) {
    declareGraphicFields(*this, v);
    v("sprite", sprite);
    v("imageType", imageType);
    v("fillMethod", fillMethod);
    v("fillOrigin", fillOrigin);
    v("fillAmount", fillAmount);
    v("fillClockwise", fillClockwise);
    v("preserveAspect", preserveAspect);
    v("sliceBorder", sliceBorder);
}

Vec2 Image::nativeSize() const {
    if (sprite.empty()) return {};
    return UiSystem::of(world()).sprites().nativeSize(sprite.name);
}

void Image::setNativeSize() {
    Vec2 n = nativeSize();
    RectTransform* rt = rectTransform();
    if (!rt || n.x <= 0 || n.y <= 0) return;
    // With both anchors at one point the size no longer depends on the parent, so sizeDelta is the
    // whole size.
    rt->setAnchors(rt->anchorMin, rt->anchorMin);
    rt->setSizeDelta(n);
}

UiRect Image::pictureRect(const UiRect& r) const {
    if (!preserveAspect || sprite.empty()) return r;
    Vec2 n = nativeSize();
    if (n.x <= 0 || n.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    // The smaller ratio fits both ways: a 50x50 sprite in 200x100 gets k = 2, so it covers 100x100
    // and starts 50 in from the left.
    float k = std::min(r.width / n.x, r.height / n.y);
    Vec2 s = n * k;
    return {r.x + (r.width - s.x) * 0.5f, r.y + (r.height - s.y) * 0.5f, s.x, s.y};
}

void Image::draw(UiPainter& p, const UiMatrix& m, const UiRect& rect, float groupAlpha) {
    Color c = drawColor(groupAlpha);
    if (c.a <= 0) return;
    UiRect r = pictureRect(rect);
    // Clamped again because the public field can be set without setFillAmount().
    float amount = clamp01(fillAmount);
    if (amount <= 0) return;
    // imageType matters only for a full picture; partial fills below use the plain sprite calls.
    if (amount >= 1) {
        if (sprite.empty()) p.fill(m, r, c);
        else if (imageType == ImageType::Sliced) p.slicedSprite(sprite.name, m, r, c, sliceBorder);
        else p.sprite(sprite.name, m, r, c);
        return;
    }
    switch (fillMethod) {
    case FillMethod::Horizontal: {
        bool fromRight = fillOrigin == 1;
        // From the right with amount 0.25 and width 200, the strip starts at 150 and is 50 wide.
        // The sprite call takes the matching part from 0.75, so the picture is uncovered rather
        // than squeezed.
        UiRect part{fromRight ? r.x + r.width * (1 - amount) : r.x, r.y, r.width * amount, r.height};
        if (sprite.empty()) p.fill(m, part, c);
        else p.sprite(sprite.name, m, part, c, {fromRight ? 1 - amount : 0, 0, amount, 1});
        break;
    }
    case FillMethod::Vertical: {
        bool fromTop = fillOrigin == 1;
        UiRect part{r.x, fromTop ? r.y + r.height * (1 - amount) : r.y, r.width, r.height * amount};
        if (sprite.empty()) p.fill(m, part, c);
        else p.sprite(sprite.name, m, part, c, {0, fromTop ? 1 - amount : 0, 1, amount});
        break;
    }
    case FillMethod::Radial360: {
        static const float starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        float start = starts[std::clamp(fillOrigin, 0, 3)];
        // Negative sweeps run clockwise: a quarter from the bottom goes from -90 to -180, the left
        // side.
        p.radialSprite(sprite.name, m, r, c, start, (fillClockwise ? -360.0f : 360.0f) * amount);
        break;
    }
    }
}

}  // namespace gr
