/*
 * Moves a starfish upward each frame and destroys it above y = 8. A contact that pickedUpBy
 * accepts instead shows a score label, adds the points to the player's HealthScript, plays the
 * sound and effect, and removes the starfish.
 */
#include "content/SaoBienScript.hpp"

#include "content/PickUp.hpp"
#include "core/HealthScript.hpp"
#include "core/ScoreFishScript.hpp"
#include "core/SettingGame.hpp"
#include "menus/SoundEffectsHelper.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void SaoBienScript::fields(FieldVisitor& v) {
    v("speed", speed);
    v("score", score);
    v("scoreFishPrefab", scoreFishPrefab);
}

void SaoBienScript::awake() {
    SettingGame::applyWorldScale(*this);
}

void SaoBienScript::update() {
    transform().translate({0, speed * world().time.deltaTime(), 0}, true);
    if (transform().position().y > 8) world().destroy(gameObject());
}

void SaoBienScript::onTriggerEnter(Collider2D& other) {
    GameObject* player = pickedUpBy(other);
    // A starfish that already counts as destroyed gives no points, so a further contact cannot pay
    // twice.
    if (!player || gameObject()->isDestroyed()) return;
    Vec3 p = transform().position();
    if (scoreFishPrefab)
        if (GameObject* label = world().instantiate(scoreFishPrefab.get(), Vec3{p.x, p.y, -2}))
            if (auto* sf = label->getComponent<ScoreFishScript>()) sf->scores = score;
    if (auto* h = player->getComponent<HealthScript>()) {
        h->scores += score;
        h->dopmoi = true;
    }
    if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeDopMoiItemSound();
    spawnEffect("Praticles/ParticleEatStar", p, 4.0f);
    // Comes last because the steps above still use this component and its object.
    world().destroyImmediate(gameObject());
}

GR_REGISTER_COMPONENT(SaoBienScript);

}  // namespace gr
