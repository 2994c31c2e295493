/*
 * Pays out a pearl when the object tagged as the player touches it: a score label, points on
 * HealthScript, a message to the clam and an effect. The pearl is then hidden.
 */
#include "content/creatures/NgocScript.hpp"

#include "content/PickUp.hpp"
#include "content/creatures/TraiNewScript.hpp"
#include "core/HealthScript.hpp"
#include "core/MyConstan.hpp"
#include "core/ScoreFishScript.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/physics/Collider2D.hpp"

namespace gr {

void NgocScript::fields(FieldVisitor& v) {
    v("trai", trai);
    v("scoreFishPrefab", scoreFishPrefab);
    v("point", point);
}

void NgocScript::onTriggerEnter(Collider2D& other) {
    GameObject* player = other.gameObject();
    // The tag is tested on the touching object itself, and a pearl already hidden pays nothing
    // more.
    if (!player || !player->compareTag(MyConstan::TagPlayer) || !gameObject()->activeSelf()) return;
    Vec3 p = transform().position();
    if (scoreFishPrefab)
        if (GameObject* label = world().instantiate(scoreFishPrefab.get(), Vec3{p.x, p.y, -2}))
            if (auto* sf = label->getComponent<ScoreFishScript>()) sf->scores = point;
    if (trai)
        if (auto* clam = trai->getComponent<TraiNewScript>()) clam->type = 1;
    if (auto* h = player->getComponent<HealthScript>()) {
        h->dopmoi = true;
        h->scores += point;
    }
    spawnEffect("Praticles/ParticleEatStar", p, 4.0f);
    // Hidden and not destroyed, because the clam activates the same pearl again at a later
    // opening.
    gameObject()->setActive(false);
}

GR_REGISTER_COMPONENT(NgocScript);

}  // namespace gr
