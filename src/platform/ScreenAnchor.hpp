#pragma once
// Keeps a world-space object at a fixed place of the screen (a point of the main
// camera's view, 0..1 from the bottom left, plus an offset in world units), so
// in-world buttons sit in the same corner on every screen shape.
#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace gr {

class ScreenAnchor : public Component {
    GR_COMPONENT(ScreenAnchor)
public:
    Vec2 viewport{1, 1};
    Vec2 offset{0, 0};

    void fields(FieldVisitor& v) override {
        v("viewport", viewport);
        v("offset", offset);
    }
    void start() override { place(); }
    void lateUpdate() override;
    void place();

private:
    Vec2 placedFor_{};
};

}  // namespace gr
