#pragma once
// The pick-up test of items and creatures: the other shape is the player's mouth
// ("dau", child of the object tagged "Player") and the level has not ended.
#include "platform/GameObject.hpp"

namespace gr {

// The player's object when the contact is a pick-up, else nullptr.
GameObject* pickedUpBy(Collider2D& other);

// Clones a template at a place and lets it go after some seconds (effects).
GameObject* spawnEffect(GameObject* templ, Vec3 at, float lifetime);
GameObject* spawnEffect(const std::string& resourcePath, Vec3 at, float lifetime);

}  // namespace gr

namespace gr {

// Gives a dark level's material to a clone's picture (nothing when none is set).
void giveLightMaterial(GameObject* clone, const MaterialRef& material);

}  // namespace gr
