/*
 * Ties a collider's enable, disable and destroy events to the physics world's list and answers
 * queries through that world. phys_ is null while the world does not list the collider.
 */
#include "platform/physics/Collider2D.hpp"

#include "platform/GameObject.hpp"
#include "platform/World.hpp"
#include "platform/physics/ShapeGeometry.hpp"

namespace gr {

using namespace shape;

void Collider2D::fields(FieldVisitor& v) {
    v("isTrigger", isTrigger);
    v("offset", offset);
    v("friction", friction);
    v("bounciness", bounciness);
}

void Collider2D::onEnable() { world().physics().addCollider(this); }

void Collider2D::onDisable() {
    if (phys_) phys_->removeCollider(this);
}

void Collider2D::onDestroy() { world().physics().colliderDestroyed(this); }

Collider2D::~Collider2D() {
    // removeCollider clears phys_, so the pointer is copied for the second call.
    if (PhysicsWorld* pw = phys_) {
        pw->removeCollider(this);
        pw->forgetCollider(this);
    }
}

Rigidbody2D* Collider2D::attachedRigidbody() {
    // rb_ is settled during a sync, so a collider enabled since the last one has no body until
    // this runs.
    if (phys_) phys_->syncTransforms();
    return rb_;
}

bool Collider2D::overlapPoint(Vec2 p) {
    if (!phys_ || !finite(p)) return false;
    for (Collider2D* c : phys_->overlapPointAll(p))
        if (c == this) return true;
    return false;
}

void Collider2D::shapeInputs(std::vector<float>& out) const {
    out.push_back(offset.x);
    out.push_back(offset.y);
    out.push_back(friction);
    out.push_back(bounciness);
}

}  // namespace gr
