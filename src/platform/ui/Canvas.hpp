#pragma once
// A screen-space user-interface root (the scene object "Canvas").
//
// Its rectangle covers the screen. Widgets are laid out in canvas units: a
// 1280 x 720 reference screen scaled to the real one by
//   scaleFactor = 2 ^ lerp(log2(screen.w / ref.w), log2(screen.h / ref.h), matchWidthOrHeight)
// With the default match of 0.5 a wider screen shows a little more on the sides
// and a taller one a little more above and below, while the reference-sized
// panels keep their look; 1 keeps the height fixed (more room on wide phones),
// 0 keeps the width fixed. With scaleWithScreenSize off the scale is scaleFactorValue.
//
// Canvases draw after the world, in increasing sortOrder (equal orders in the
// order they were enabled); inside a canvas, siblings draw in their order and
// children over their parent. Input goes to the topmost widget first.
#include "platform/Component.hpp"
#include "platform/ui/UiGeometry.hpp"

namespace gr {

class RectTransform;

class Canvas : public Component {
    GR_COMPONENT(Canvas)
public:
    int sortOrder = 0;
    bool scaleWithScreenSize = true;
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    float scaleFactorValue = 1.0f;  // used when scaleWithScreenSize is off

    void fields(FieldVisitor& v) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // Canvas units to screen pixels.
    float scaleFactor() const;
    // The canvas rectangle in canvas units (the screen divided by the scale).
    Vec2 size() const;
    Vec2 screenSize() const;
    Vec2 screenToCanvas(Vec2 screen) const { return screen / scaleFactor(); }
    Vec2 canvasToScreen(Vec2 p) const { return p * scaleFactor(); }
    RectTransform* rectTransform() const;
    long long enableSerial() const { return serial_; }

private:
    long long serial_ = 0;
};

}  // namespace gr
