/*
 * Switches off liquid drops that touch a hot object and marks the spot with steam. The contact
 * binding at the end leads to DeleteOnCollide, which filters by tag and passes the drop to Delete;
 * that takes an idle effect from the pool start has filled.
 */
#include "minigame/HotSquare.hpp"

#include "minigame/MinigameNames.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/liquid/LiquidContact.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace gr {

void HotSquare::fields(FieldVisitor& v) {
    v("SteamPS", SteamPS);
    v("c", c);
}

void HotSquare::start() {
    if (SteamPS.empty() || !SteamPS[0]) return;
    GameObject* first = SteamPS[0]->gameObject();
    // The list's size sets the pool's size; slots from 1 on are overwritten with clones.
    for (std::size_t i = 1; i < SteamPS.size(); ++i) {
        GameObject* copy = world().instantiate(first, first->parent());
        SteamPS[i] = copy->getComponent<ParticleSystem>();
    }
}

void HotSquare::DeleteOnCollide(LiquidDrop drop, Collider2D& other) {
    if (drop && other.gameObject()->compareTag(minigame::TagHot)) Delete(drop);
}

// When all effects are busy, the drop still vanishes, just without a puff.
void HotSquare::Delete(LiquidDrop drop) {
    const Vec2 at = drop.position();
    drop.setEnabled(false);
    for (auto& ps : SteamPS) {
        if (!ps || ps->isPlaying()) continue;
        ps->gameObject()->transform().setPosition({at.x, at.y, 0});
        ps->play();
        return;
    }
}

GR_REGISTER_COMPONENT(HotSquare);
[[maybe_unused]] static const bool gr_contact_HotSquare = LiquidContactBindings::add<HotSquare>("DeleteOnCollide", &HotSquare::DeleteOnCollide);

}  // namespace gr
