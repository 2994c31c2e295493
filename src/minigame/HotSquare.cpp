#include "minigame/HotSquare.hpp"

#include "minigame/LiquidCalls.hpp"
#include "minigame/MinigameNames.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace gr {

void HotSquare::fields(FieldVisitor& v) {
    v("SteamPS", SteamPS);
    v("c", c);
}

void HotSquare::start() {
    if (SteamPS.empty() || !SteamPS[0]) return;
    GameObject* first = SteamPS[0]->gameObject();
    for (std::size_t i = 1; i < SteamPS.size(); ++i) {
        GameObject* copy = world().instantiate(first, first->parent());
        SteamPS[i] = copy->getComponent<ParticleSystem>();
    }
}

void HotSquare::DeleteOnCollide(GameObject* drop, GameObject* other) {
    if (drop && other && other->compareTag(minigame::TagHot)) Delete(drop);
}

void HotSquare::Delete(GameObject* drop) {
    liquid::switchOff(drop);
    for (auto& ps : SteamPS) {
        if (!ps || ps->isPlaying()) continue;
        ps->gameObject()->transform().setPosition(drop->transform().position());
        ps->play();
        return;
    }
}

GR_REGISTER_COMPONENT(HotSquare);

}  // namespace gr
