#include "core/FishJoystick.hpp"

#include "core/FishPlayerScript.hpp"
#include "core/GameManager.hpp"
#include "core/MyConstan.hpp"
#include "core/PlayerControl.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void FishJoystick::fields(FieldVisitor& v) {
    v("joystick", joystick);
    v("speed", speed);
    v("gameManager", gameManager);
}

void FishJoystick::start() {
    gameManager = GameManager::find(world());
    SetEnableJoystick();
    speed = 3;
}

void FishJoystick::SetEnableJoystick() {
    if (joystick) joystick->setActive(storedControlType() == MyConstan::Value_TypeController_GamePad);
}

Vec2 FishJoystick::stick() const {
    const Input& in = world().input;
    const int type = storedControlType();
    if (type == MyConstan::Value_TypeController_GamePad) {
        // The on-screen stick's axes (which it feeds from a gamepad and the keys
        // too); without a stick in the scene, the devices directly.
        Vec2 axes{in.axis("Horizontal"), in.axis("Vertical")};
        if (axes.sqrMagnitude() > 1e-6f) return axes;
        Vec2 pad = in.gamepadStick();
        return pad.sqrMagnitude() > 1e-6f ? pad : in.keyStick();
    }
    // Under the other types a gamepad still steers as the stick, and so do the
    // keys, except under tilt control where they tilt the desktop's pretend device.
    Vec2 pad = in.gamepadStick();
    if (pad.sqrMagnitude() > 1e-6f) return pad;
    bool keysTilt = type == MyConstan::Value_TypeController_Sensor && !in.accelerometerPresent;
    return keysTilt ? Vec2{} : in.keyStick();
}

void FishJoystick::update() {
    if (gameManager && gameManager->endGame) return;
    Vec2 s = stick();
    if (s.sqrMagnitude() < 1e-12f) return;
    float h = s.x, v = s.y;
    // The move is made in the fish's own axes; a turned fish's x points left.
    auto* f = getComponent<FishPlayerScript>();
    if (f && f->quayDau) h = -h;
    float dt = world().time.deltaTime();
    transform().translate({h * dt * speed, v * dt * speed, 0});
}

GR_REGISTER_COMPONENT(FishJoystick);
GR_METHOD(FishJoystick, SetEnableJoystick);

}  // namespace gr
