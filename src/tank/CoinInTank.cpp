/*
 * Takes one coin from lying in the tank to being paid. A tap found in update calls Fly, which
 * starts a one-second flight towards the counter; its end calls Collect, which pays and destroys
 * the coin. Payment can also come from onDestroy, so both ways go through credit, where credited_
 * lets only the first one count. isClick marks a coin whose flight has begun.
 */
#include "tank/CoinInTank.hpp"
#include "tank/TankTap.hpp"

#include "menus/SoundEffectsHelper.hpp"
#include "menus/shop/CoinManager.hpp"
#include "platform/Log.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/RectTransform.hpp"
#include "tank/TankNames.hpp"

namespace gr {

void CoinInTank::fields(FieldVisitor& v) {
    v("coin", coin);
    v("isClick", isClick);
    v("target", target);
}

void CoinInTank::start() {
    target = world().find(TankNames::CoinTotal);
    Vec3 p = transform().position();
    transform().setPosition({p.x, p.y, -5});
}

void CoinInTank::update() {
    if (isClick) return;
    Collider2D* hit = tankTapHit(world());
    if (hit && hit->gameObject() == gameObject()) Fly();
}

// Without a camera or a counter the coin's own position is returned, so the flight goes nowhere
// but still ends in Collect. A counter with a RectTransform is aimed at by its centre: x 100 and
// width 40 give 120.
Vec3 CoinInTank::targetPoint() const {
    Camera* cam = Camera::main();
    Vec3 here = transform().position();
    if (!cam || !target) return here;
    Vec2 screen;
    if (auto* rt = target->getComponent<RectTransform>()) {
        UiRect r = rt->screenRect();
        screen = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    } else {
        Vec3 sp = cam->worldToScreenPoint(target->transform().position());
        screen = {sp.x, sp.y};
    }
    Vec3 w = cam->screenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y, here.z};
}

void CoinInTank::Fly() {
    if (isClick) return;
    isClick = true;
    // The tween carries it now: whatever made it sink or roll lets go.
    if (auto* body = getComponent<Rigidbody2D>()) {
        body->setVelocity({0, 0});
        body->setBodyType(RigidbodyType2D::Kinematic);
    }
    Tween::move(gameObject(), targetPoint(), 1.0f).ease(Ease::SineOut).onComplete([this] { Collect(); });
    Tween::scale(gameObject(), 0.2f, 1.0f).ease(Ease::SineOut);
}

// Destroying the coin leads to onDestroy, which calls credit again; that second call stops at
// credited_.
void CoinInTank::Collect() {
    credit();
    world().destroy(gameObject());
    if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeSound(SoundEffectsHelper::Instance->addCoinSound, 1);
}

void CoinInTank::onDestroy() {
    // A coin that was tapped belongs to the player even if the tank is left
    // before it reaches the counter.
    if (isClick) credit();
}

void CoinInTank::credit() {
    if (credited_) return;
    // Set before the manager is looked up, so a second call neither pays nor logs again.
    credited_ = true;
    if (!CoinManager::instance) {
        Log::error("CoinInTank: no CoinManager; the coin could not be credited");
        return;
    }
    CoinManager::instance->UpdateCoin(coin);
}

GR_REGISTER_COMPONENT(CoinInTank);
GR_METHOD(CoinInTank, Fly);

}  // namespace gr
