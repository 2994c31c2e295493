#pragma once
// Shows a sprite on an object's picture, world sprite or interface image alike
// (digit counters live in the world in some scenes and on the canvas in others).
#include "platform/GameObject.hpp"

namespace gr {

void showSprite(GameObject* obj, const SpriteRef& sprite);
// Width × height of an object's sprite bounds in world units (0 without a sprite).
float spriteArea(GameObject* obj);

}  // namespace gr
