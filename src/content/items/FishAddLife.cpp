/*
 * Runs the extra-life item in two phases switched by die: a rise straight up, then a flight to the
 * life icon. Each update refreshes the icon's position through findTarget, moves the item and
 * tests for arrival. The life is given only on arrival, so the trigger merely changes the phase
 * and plays a sound.
 */
#include "content/items/FishAddLife.hpp"

#include "content/PickUp.hpp"
#include "core/HealthScript.hpp"
#include "core/MyConstan.hpp"
#include "core/SettingGame.hpp"
#include "menus/SoundEffectsHelper.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace gr {

void FishAddLife::fields(FieldVisitor& v) { v("speed", speed); }

void FishAddLife::awake() { SettingGame::applyWorldScale(*this); }

bool FishAddLife::findTarget() {
    World& w = world();
    GameObject* icon = icon_.get();
    // The search by name is repeated only when the tree's version moved or the icon went inactive;
    // the position is still read every call, so a moving icon is followed.
    if (iconVersion_ != w.hierarchyVersion() || (icon && !icon->activeInHierarchy())) {
        icon = w.find("Bg_Life");
        icon_ = icon;
        iconVersion_ = w.hierarchyVersion();
    }
    if (icon) pTarget = icon->transform().position();
    return icon != nullptr;
}

void FishAddLife::start() { findTarget(); }

void FishAddLife::update() {
    bool hasIcon = findTarget();
    Vec3 p = transform().position();
    if (die) {
        Vec2 d = pTarget.xy() - p.xy();
        // This close to the icon there is no direction left to normalise, so the velocity becomes
        // zero.
        Vec2 dir = d.magnitude() > 1e-5f ? d.normalized() : Vec2{};
        if (auto* body = getComponent<Rigidbody2D>()) body->setVelocity(dir * (speed * 5));
    } else {
        transform().translate({0, speed * world().time.deltaTime(), 0}, true);
    }
    p = transform().position();
    if (hasIcon && Vec2::distance(p.xy(), pTarget.xy()) <= 0.1f) {
        // A player with 2 lives goes to 3, one with 3 keeps 3; the item is used up either way.
        if (GameObject* player = world().findWithTag(MyConstan::TagPlayer))
            if (auto* h = player->getComponent<HealthScript>(); h && h->lifes <= 2) h->lifes += 1;
        world().destroy(gameObject());
    }
}

void FishAddLife::onTriggerEnter(Collider2D& other) {
    if (die || !pickedUpBy(other)) return;
    if (SoundEffectsHelper::Instance) SoundEffectsHelper::Instance->MakeDopMoiItemSound();
    die = true;
}

GR_REGISTER_COMPONENT(FishAddLife);

}  // namespace gr
