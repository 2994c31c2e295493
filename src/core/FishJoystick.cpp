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

void FishJoystick::update() {
    if (storedControlType() != MyConstan::Value_TypeController_GamePad) return;
    if (gameManager && gameManager->endGame) return;
    float h = world().input.axis("Horizontal"), v = world().input.axis("Vertical");
    // The move is made in the fish's own axes; a turned fish's x points left.
    auto* f = getComponent<FishPlayerScript>();
    if (f && f->quayDau) h = -h;
    float dt = world().time.deltaTime();
    transform().translate({h * dt * speed, v * dt * speed, 0});
}

GR_REGISTER_COMPONENT(FishJoystick);
GR_METHOD(FishJoystick, SetEnableJoystick);

}  // namespace gr
