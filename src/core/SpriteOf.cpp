/*
 * Sets an object's picture and measures its size. showSprite tries SpriteRenderer before Image,
 * while spriteArea knows only SpriteRenderer, so an object with just an Image has area 0.
 */
#include "core/SpriteOf.hpp"

#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Image.hpp"

namespace gr {

void showSprite(GameObject* obj, const SpriteRef& sprite) {
    if (!obj) return;
    if (auto* r = obj->getComponent<SpriteRenderer>()) r->setSprite(sprite);
    else if (auto* img = obj->getComponent<Image>()) img->setSprite(sprite);
}

float spriteArea(GameObject* obj) {
    auto* r = obj ? obj->getComponent<SpriteRenderer>() : nullptr;
    if (!r) return 0;
    Vec3 size = r->bounds().size;
    return size.x * size.y;
}

}  // namespace gr
