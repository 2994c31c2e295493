/*
 * Shows the sprite at index lifes of the tagged player on each update, looking the player up anew
 * every time.
 */
#include "core/LifeScript.hpp"

#include "core/HealthScript.hpp"
#include "core/MyConstan.hpp"
#include "core/SpriteOf.hpp"
#include "platform/Registry.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/World.hpp"
#include "platform/ui/Image.hpp"

namespace gr {

void LifeScript::update() {
    GameObject* p = world().findWithTag(MyConstan::TagPlayer);
    auto* h = p ? p->getComponent<HealthScript>() : nullptr;
    // A count outside the list keeps the last picture: with four sprites, 4 lives change nothing.
    if (!h || h->lifes < 0 || h->lifes >= int(sprites.size())) return;
    showSprite(gameObject(), sprites[h->lifes]);
}

GR_REGISTER_COMPONENT(LifeScript);

}  // namespace gr
