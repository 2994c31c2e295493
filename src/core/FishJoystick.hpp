#pragma once
// On-screen stick steering (control type 3): 3 units per second at full tilt.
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
};

}  // namespace gr
