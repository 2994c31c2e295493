#pragma once
// Keeps a world-space object at a fixed place of the screen (a point of the main
// camera's view, 0..1 from the bottom left, plus an offset in world units), so
// in-world buttons sit in the same corner on every screen shape. With a
// reference half-height, the offset and the object's size follow the camera's
// view too, so the object keeps its size on screen whatever the camera shows.
#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace gr {

class ScreenAnchor : public Component {
    GR_COMPONENT(ScreenAnchor)
public:
    Vec2 viewport{1, 1};
    Vec2 offset{0, 0};
    float referenceHalfHeight = 0;  // 0: sizes in world units

    void fields(FieldVisitor& v) override {
        v("viewport", viewport);
        v("offset", offset);
        v("referenceHalfHeight", referenceHalfHeight);
    }
    void start() override { place(); }
    void lateUpdate() override;
    void place();

private:
    Vec2 placedFor_{};
    Vec3 baseScale_{};
    bool haveBase_ = false;
};

}  // namespace gr
