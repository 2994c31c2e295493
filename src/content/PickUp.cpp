/*
 * Shared helpers for things the player can pick up: the contact test, short-lived effect clones
 * and the material for dark levels. Each accepts a null object or template and then does nothing.
 */
#include "content/PickUp.hpp"

#include "core/GameManager.hpp"
#include "core/MyConstan.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/World.hpp"

namespace gr {

GameObject* pickedUpBy(Collider2D& other) {
    GameObject* mouth = other.gameObject();
    // Only the mouth counts, so a touch by the player's body is no pick-up.
    if (!mouth || mouth->name != "dau") return nullptr;
    GameObject* player = mouth->parent();
    if (!player || !player->compareTag(MyConstan::TagPlayer)) return nullptr;
    GameManager* gm = GameManager::find(World::get());
    if (gm && gm->endGame) return nullptr;
    return player;
}

GameObject* spawnEffect(GameObject* templ, Vec3 at, float lifetime) {
    if (!templ) return nullptr;
    World& w = World::get();
    GameObject* fx = w.instantiate(templ, at);
    // With a lifetime of 0 or less no removal is scheduled, and the caller has to end the effect.
    if (fx && lifetime > 0) w.destroy(fx, lifetime);
    return fx;
}

GameObject* spawnEffect(const std::string& resourcePath, Vec3 at, float lifetime) {
    return spawnEffect(World::get().loadResource(resourcePath), at, lifetime);
}

}  // namespace gr

#include "platform/render/SpriteRenderer.hpp"

namespace gr {

void giveLightMaterial(GameObject* clone, const MaterialRef& material) {
    // An empty material name means none is set, and the clone keeps its own.
    if (!clone || material.name.empty()) return;
    if (auto* r = clone->getComponent<SpriteRenderer>()) r->material = material;
}

}  // namespace gr
