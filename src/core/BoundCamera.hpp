#pragma once
// The frame that bounds the play area: stretched to the screen's width when it
// starts, and its edges are walls for the player's fish. After every frame's
// moves (touch, tilt, stick, keys, a bite's return to the centre) the fish's
// drawn picture is pushed back wholly inside the frame. Computer fish are not
// held: they come and go from off screen.
// The frame's scale is measured in the main camera's half-heights, so one frame
// fits every level's camera: (3.5555556, 2, 1) is the whole view of a 16:9
// screen, and after SetSize() the whole view of any screen.
#include "platform/GameObject.hpp"

namespace gr {

class BoundCamera : public Component {
    GR_COMPONENT(BoundCamera)
public:
    void start() override { SetSize(); }
    void lateUpdate() override;
    void SetSize();

    // The frame's rectangle in world units: its position ± half its scale
    // times the camera's half-height.
    Vec2 min() const;
    Vec2 max() const;

private:
    Ref<GameObject> player_;
    // The largest half-size of the fish's picture seen at its current scale: the
    // swim frames differ a little, and a wall that moved with them would shake
    // the fish against it.
    Vec2 half_{};
    Vec3 scaleSeen_{};
};

}  // namespace gr
