#pragma once
// Collision shapes. A shape belongs to the nearest Rigidbody2D on its object or above
// it (the fish's mouth "dau" belongs to the fish); with none it gets a static body of
// its own. Its geometry is given in the object's local space and follows the object's
// transform relative to that body, projected onto the xy plane: scale, rotation, and
// the mirror of a 180° turn about y. It is rebuilt when that relative transform or a
// field changes. Disable the component to take the shape out of the world.
//
// A size, radius or outline that cannot make a shape (zero, negative, not a number,
// collapsed by a zero scale) is logged once per collider and the shape is left out
// until the data is usable.
#include <cstdint>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Math.hpp"
#include "platform/physics/PhysicsWorld.hpp"

class b2Body;
class b2Fixture;

namespace gr {

struct TriggerPiece;  // a trigger shape's piece, kept by the physics world

// 2D affine map: p -> (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 point(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 vector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
};

// One Box2D shape in body space, as a collider describes it.
struct ShapePiece {
    enum Kind { Circle, Polygon, Edge } kind = Polygon;
    Vec2 center{};           // circle
    float radius = 0;        // circle
    std::vector<Vec2> vertices;  // polygon (3..8, convex) or edge (2)
};

class Collider2D : public Component {
    GR_COMPONENT(Collider2D)

public:
    bool isTrigger = false;
    Vec2 offset{};
    float friction = 0.4f;
    float bounciness = 0.0f;

    void fields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    ~Collider2D() override;

    // The body this shape belongs to; nullptr when it has a static body of its own.
    Rigidbody2D* attachedRigidbody();
    bool overlapPoint(Vec2 worldPoint);
    // False while the shape is out of the physics world (disabled, or its data unusable).
    bool inPhysicsWorld() const { return !fixtures_.empty() || !triggers_.empty(); }

protected:
    // The shapes in body space, given the map from the object's local space to body
    // space; false with a reason when the data cannot make a shape.
    virtual bool buildPieces(const Affine2& toBody, std::vector<ShapePiece>& out, std::string& why) const = 0;
    // The numbers the shapes are made from, to notice changes by game code.
    virtual void shapeInputs(std::vector<float>& out) const = 0;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    friend class Rigidbody2D;
    friend class TriggerContacts;

    PhysicsWorld* phys_ = nullptr;
    std::uint32_t id_ = 0;
    Rigidbody2D* rb_ = nullptr;  // attached body, or nullptr
    b2Body* ownBody_ = nullptr;  // the static body of a collider with no body above it
    b2Body* host_ = nullptr;     // whose frame the shape moves with (rb_'s body or ownBody_)
    std::vector<b2Fixture*> fixtures_;   // a solid shape lives in Box2D
    std::vector<TriggerPiece*> triggers_;  // a trigger shape beside it (owned by the physics world)
    std::vector<ShapePiece> pieces_;  // what they were made from
    bool needsAttach_ = true;
    bool geometryDirty_ = true;
    unsigned long long seenVersion_ = 0;
    std::vector<float> inputs_;
    bool appliedTrigger_ = false;
    Affine2 toBody_{};
    // Own static body's frame.
    Vec2 ownPos_{};
    float ownAngle_ = 0;
    bool reported_ = false;
    std::size_t slot_ = 0;  // position in the physics world's list
};

}  // namespace gr
