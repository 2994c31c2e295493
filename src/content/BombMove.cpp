#include "content/BombMove.hpp"

#include "core/SettingGame.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void BombMove::awake() {
    if (GameObject* holder = world().findWithTag("SettingGame"))
        if (auto* sg = holder->getComponent<SettingGame>())
            transform().setLocalScale(transform().localScale() * sg->scaleWold);
}

void BombMove::update() {
    if (transform().position().y >= minY) transform().translate({0, -speed * world().time.deltaTime(), 0}, true);
}

GR_REGISTER_COMPONENT(BombMove);

}  // namespace gr
