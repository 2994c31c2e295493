/*
 * Turns a new pointer press into a world position and, if it falls on this object's own collider,
 * performs the navigation selected by numberButton. Without a collider, or with a number outside 0
 * to 2, a press does nothing.
 */
#include "menus/map/MenuMapLoading.hpp"

#include "core/MyConstan.hpp"
#include "core/PlayerControl.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace gr {

void MenuMapLoading::update() {
    World& w = world();
    if (!w.input.pointerDown()) return;
    auto* own = getComponent<Collider2D>();
    if (!own || !own->overlapPoint(screenToWorld(w.input.pointerPosition()).xy())) return;
    switch (numberButton) {
        case 0: w.loadScene("Begin"); break;
        case 1: w.loadScene(MyConstan::nameScrenMapLevel); break;
        case 2: w.quit(); break;
        default: break;
    }
}

GR_REGISTER_COMPONENT(MenuMapLoading);

}  // namespace gr
