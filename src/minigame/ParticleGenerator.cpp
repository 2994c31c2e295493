/*
 * Makes liquid particles one at a time while the component is enabled. start plays the sound and
 * schedules TapClose, which stops the sound and disables the component, and with it the spawning
 * in update.
 */
#include "minigame/ParticleGenerator.hpp"

#include "core/MyConstan.hpp"
#include "minigame/MinigameNames.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/liquid/LiquidParticle.hpp"

namespace gr {

void ParticleGenerator::fields(FieldVisitor& v) {
    v("SPAWN_INTERVAL", SPAWN_INTERVAL);
    v("lastSpawnTime", lastSpawnTime);
    v("PARTICLE_LIFETIME", PARTICLE_LIFETIME);
    v("particleForce", particleForce);
    v("particlesState", particlesState);
    v("particlesParent", particlesParent);
}

void ParticleGenerator::start() {
    invoke("TapClose", pourSeconds, [this] { TapClose(); });
    if (world().store.getInt(MyConstan::Key_SoundFx) == 1)
        if (auto* src = getComponent<AudioSource>()) src->play();
}

void ParticleGenerator::update() {
    World& w = world();
    const float now = float(w.time.time());
    // At most one particle is made per call and missed intervals are not caught up: at 60 frames a
    // second an interval of 0.01 s still gives one per frame. The default lastSpawnTime is the
    // lowest float, so the first update spawns at once.
    if (!(now > lastSpawnTime + SPAWN_INTERVAL)) return;
    GameObject* p = w.instantiateResource(minigame::ResDynamicParticle);
    if (!p) {
        setEnabled(false);  // no template: say so once, not every frame
        return;
    }
    if (auto* lp = p->getComponent<LiquidParticle>()) {
        lp->addForce(particleForce);
        lp->setLifetime(PARTICLE_LIFETIME);
        lp->setState(particlesState);
    }
    const Vec3 at = transform().position();
    // The small random offset keeps particles from starting on exactly the same point; z is forced
    // to 0.
    p->transform().setPosition({at.x + w.random.range(-jitter, jitter), at.y + w.random.range(-jitter, jitter), 0});
    if (particlesParent) p->setParent(particlesParent.get(), true);
    lastSpawnTime = now;
    ++made_;
}

void ParticleGenerator::TapClose() {
    if (auto* src = getComponent<AudioSource>()) src->stop();
    setEnabled(false);
}

GR_REGISTER_COMPONENT(ParticleGenerator);
GR_METHOD(ParticleGenerator, TapClose);

}  // namespace gr
