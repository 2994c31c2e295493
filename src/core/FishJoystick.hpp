#pragma once
// Stick steering: the on-screen stick under control type 3, and under every
// type a physical gamepad's left stick and the arrow keys / WASD (which under
// tilt control tilt the device instead). 3 units per second at full tilt.
#include "platform/GameObject.hpp"

namespace gr {

class GameManager;

class FishJoystick : public Component {
    GR_COMPONENT(FishJoystick)
public:
    Ref<GameObject> joystick;  // the stick widget's object
    float speed = 3;
    Ref<GameManager> gameManager;

    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;
    // The stick is shown exactly under control type 3.
    void SetEnableJoystick();

private:
    Vec2 stick() const;  // this frame's steering, -1..1 per axis
};

}  // namespace gr
