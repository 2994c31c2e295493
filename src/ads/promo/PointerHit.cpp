/*
 * Turns away frames without a new press first, then tests the pointer's position in world units;
 * an object without a collider is never hit.
 */
#include "ads/promo/PointerHit.hpp"

#include "platform/GameObject.hpp"
#include "platform/World.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/ui/SpriteButton.hpp"

namespace gr {

bool pointerPressedOn(Component& c) {
    World& w = c.world();
    if (!w.input.pointerDown()) return false;
    auto* collider = c.gameObject()->getComponent<Collider2D>();
    if (!collider) return false;
    return collider->overlapPoint(SpriteButton::screenToWorld()(w.input.pointerPosition()));
}

}  // namespace gr
