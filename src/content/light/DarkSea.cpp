/*
 * Looks every frame for a live background set, gives its sprites the light material, then idles
 * for as long as that set lives.
 */
#include "content/light/DarkSea.hpp"

#include "core/Backgrounds.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace gr {

void DarkSea::fields(FieldVisitor& v) { v("lightMaterial", lightMaterial); }

void DarkSea::update() {
    if (lit_ && !lit_->isDestroyed()) return;
    for (Backgrounds* set : world().findObjectsOfType<Backgrounds>(true)) {
        // A set already destroyed can still be listed; taking it would leave lit_ on a dead
        // object.
        if (set->gameObject()->isDestroyed()) continue;
        for (SpriteRenderer* r : set->gameObject()->getComponentsInChildren<SpriteRenderer>(true))
            r->material = lightMaterial;
        lit_ = set->gameObject();
    }
}

GR_REGISTER_COMPONENT(DarkSea);

}  // namespace gr
