/*
 * Moves down by speed units per second while y is at or above minY, so the last step may end
 * slightly below it.
 */
#include "content/BombMove.hpp"

#include "core/SettingGame.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void BombMove::awake() {
    SettingGame::applyWorldScale(*this);
}

void BombMove::update() {
    if (transform().position().y >= minY) transform().translate({0, -speed * world().time.deltaTime(), 0}, true);
}

GR_REGISTER_COMPONENT(BombMove);

}  // namespace gr
