/*
 * Computes one scale factor from the camera's view and the sprite's size, and leaves the scale
 * alone if either cannot be measured.
 */
#include "tank/TankBackdrop.hpp"

#include <algorithm>

#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace gr {

void TankBackdrop::Fit() {
    Camera* cam = Camera::main();
    auto* r = getComponent<SpriteRenderer>();
    Sprite* s = r ? r->spriteAsset() : nullptr;
    Vec2 screen = world().input.screenSize();
    if (!cam || !s || screen.x <= 0 || screen.y <= 0) return;
    // World sprites are drawn at 100 pixels per unit.
    Vec2 art = s->nativeSize() / 100.0f;
    if (art.x <= 0 || art.y <= 0) return;
    float viewH = cam->orthographicSize * 2;
    float viewW = viewH * screen.x / screen.y;
    // The larger ratio covers both sides: a 13.3 x 10 view over 12.8 x 7.2 art gives max(1.04,
    // 1.39) = 1.39.
    float k = std::max(viewW / art.x, viewH / art.y);
    transform().setLocalScale({k, k, 1});
}

GR_REGISTER_COMPONENT(TankBackdrop);

}  // namespace gr
