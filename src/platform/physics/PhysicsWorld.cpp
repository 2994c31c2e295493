/*
 * Runs a Box2D world on behalf of game components: fields and transforms are copied in, the world
 * is stepped, and the resulting poses are written back to the objects. Each step first syncs,
 * settling bodies before colliders and colliders before masses, then applies requested moves,
 * steps Box2D, writes back, and handles trigger contacts and listeners. Solid shapes become
 * fixtures, while trigger shapes sit in a list beside Box2D and are tested separately. Changes are
 * found by comparing transform versions and last applied values, so game code can write fields
 * directly. Point and ray queries sync first as well.
 */
#include "platform/physics/PhysicsWorld.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/physics/Collider2D.hpp"
#include "platform/Log.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/physics/Rigidbody3D.hpp"
#include "platform/physics/TriggerContacts.hpp"
#include "platform/World.hpp"

namespace gr {

namespace {

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool finite(const Affine2& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

// The object's world transform projected onto the xy plane.
Affine2 planeOf(const Transform& t) {
    const Mat4& m = t.localToWorld();
    // The matrix is read by columns: 0 and 1 are the x axis, 4 and 5 the y axis, 12 and 13 the
    // translation. The z parts are dropped.
    return {m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13]};
}

// The z angle a body frame takes from an object's plane transform: the direction of
// its x axis, where a mirrored transform (a 180° turn about y) counts as flipped in x
// so that a turned fish keeps angle 0 and its shapes are mirrored instead.
float frameAngle(const Affine2& m) {
    // A 180° turn about y gives a = -1 and d = 1, so det is -1, the sign turns xx into 1, and the
    // angle comes out as 0.
    float det = m.a * m.d - m.b * m.c;
    float sign = det < 0 ? -1.0f : 1.0f;
    float xx = m.a * sign, xy = m.b * sign;
    if (xx * xx + xy * xy > 1e-12f) return std::atan2(xy, xx);
    // With the x axis scaled to nothing, the y axis gives the angle. Turned by t it points along
    // (-sin t, cos t), so atan2(-c, d) returns t.
    if (m.c * m.c + m.d * m.d > 1e-12f) return std::atan2(-m.c, m.d);
    return 0;
}

// m seen from the body frame (pos, angle).
Affine2 intoFrame(const Affine2& m, Vec2 pos, float angle) {
    float cs = std::cos(angle), sn = std::sin(angle);
    // Turns by minus the angle, undoing the frame's own rotation: in a frame at 90° the world
    // direction (0, 1) becomes (1, 0).
    auto rot = [&](float x, float y) { return Vec2{cs * x + sn * y, -sn * x + cs * y}; };
    Vec2 col0 = rot(m.a, m.b), col1 = rot(m.c, m.d), t = rot(m.tx - pos.x, m.ty - pos.y);
    return {col0.x, col0.y, col1.x, col1.y, t.x, t.y};
}

// A shape moving along with its body changes the relative map by rounding only, and the tolerance
// keeps that from rebuilding it. A NaN in either map makes the result false.
bool nearlySame(const Affine2& p, const Affine2& q) {
    const float e = 1e-5f;
    return std::fabs(p.a - q.a) <= e && std::fabs(p.b - q.b) <= e && std::fabs(p.c - q.c) <= e &&
           std::fabs(p.d - q.d) <= e && std::fabs(p.tx - q.tx) <= e && std::fabs(p.ty - q.ty) <= e;
}

b2BodyType b2TypeOf(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

// Tells whether new pieces can be written into the existing shapes: the count, kinds and vertex
// counts must match, while the coordinates may differ.
bool samePieceLayout(const std::vector<ShapePiece>& a, const std::vector<ShapePiece>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].vertices.size() != b[i].vertices.size()) return false;
    return true;
}

void fillCircle(b2CircleShape& s, const ShapePiece& p) {
    s.m_p = toB2(p.center);
    s.m_radius = p.radius;
}
void fillPolygon(b2PolygonShape& s, const ShapePiece& p) {
    b2Vec2 v[b2_maxPolygonVertices];
    // The array holds b2_maxPolygonVertices points, so vertices beyond that are left out rather
    // than written past its end.
    int n = int(std::min<std::size_t>(p.vertices.size(), b2_maxPolygonVertices));
    for (int i = 0; i < n; ++i) v[i] = toB2(p.vertices[i]);
    s.Set(v, n);
}
void fillEdge(b2EdgeShape& s, const ShapePiece& p) { s.SetTwoSided(toB2(p.vertices[0]), toB2(p.vertices[1])); }

// Hears the scene unload so that the ends sent meanwhile reach persistent objects only.
class UnloadWatch : public System {
public:
    explicit UnloadWatch(bool& flag) : flag_(flag) {}
    void sceneUnloading() override { flag_ = true; }
    void sceneLoaded() override { flag_ = false; }

private:
    bool& flag_;
};

}  // namespace

void TriggerPiece::set(const ShapePiece& p) {
    kind = p.kind;
    switch (kind) {
        case ShapePiece::Circle: fillCircle(circle, p); break;
        case ShapePiece::Polygon: fillPolygon(polygon, p); break;
        case ShapePiece::Edge: fillEdge(edge, p); break;
    }
}

// ---------------------------------------------------------------- the world's state

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& p) : pw(p) { makeWorld(); }

    PhysicsWorld& pw;
    std::unique_ptr<b2World> b2;
    std::vector<Rigidbody2D*> bodies;  // parents before children, for the write-back
    bool bodiesUnsorted = false;
    std::vector<Collider2D*> colliders;
    std::vector<std::unique_ptr<TriggerPiece>> triggers;
    std::vector<Rigidbody3D*> bodies3d;
    std::vector<b2Body*> refresh;  // bodies whose fixtures changed in place
    // Holds the current inputs while syncCollider compares them; kept here so that its storage is
    // reused from one collider to the next.
    std::vector<float> scratch;
    std::uint32_t nextId = 1;
    Vec2 appliedGravity{0, -9.81f};
    TriggerContacts contacts;
    std::vector<std::pair<int, std::function<void(float)>>> stepListeners;
    int nextListener = 1;

    void makeWorld() {
        b2 = std::make_unique<b2World>(toB2(pw.gravity));
        // With sleeping off, a body needs no waking after its settings, shapes or gravity change.
        b2->SetAllowSleeping(false);
        appliedGravity = pw.gravity;
    }

    // ---- bodies

    static void report(Component* c, bool& reported, const std::string& what) {
        // One flag covers every kind of problem on a component: after the first report, later ones
        // stay silent while the flag is set, even if they have another cause.
        if (reported) return;
        reported = true;
        Log::error(std::string(c->typeName()) + " on " + c->gameObject()->path() + ": " + what);
    }

    // The two causes are kept apart so that a position becoming usable again does not switch on a
    // body whose simulation is off, or the other way round.
    static bool wantsEnabled(const Rigidbody2D* rb) { return rb->appliedSimulated_ && !rb->badPosition_; }

    void updateEnabled(Rigidbody2D* rb) {
        bool want = wantsEnabled(rb);
        if (rb->body_->IsEnabled() != want) rb->body_->SetEnabled(want);
    }

    static int depthOf(const GameObject* g) {
        int d = 0;
        for (const GameObject* p = g->parent(); p; p = p->parent()) ++d;
        return d;
    }

    // Copies the fields into Box2D where they differ from what it has.
    void applySettings(Rigidbody2D* rb) {
        b2Body* b = rb->body_;
        // Each field is compared with the value last applied. A value that cannot be used is
        // reported and the field is put back to the applied one, so the two agree again at the
        // next sync.
        if (rb->bodyType != rb->appliedType_) {
            int t = int(rb->bodyType);
            if (t < 0 || t > 2) {
                report(rb, rb->reported_, logLine("bodyType ", t, " is not 0 (dynamic), 1 (kinematic) or 2 (static)"));
                rb->bodyType = rb->appliedType_;
            } else {
                rb->appliedType_ = rb->bodyType;
                b->SetType(b2TypeOf(rb->bodyType));
                // SetType makes Box2D recompute the mass from its fixtures alone, so the mass
                // worked out here has to be set again.
                rb->massDirty_ = true;
            }
        }
        if (rb->simulated != rb->appliedSimulated_) {
            rb->appliedSimulated_ = rb->simulated;
            updateEnabled(rb);
        }
        // Shared path for the float settings. With linearDrag set to -1 and 0 applied, it reports
        // the value, writes 0 back to the field and does not call Box2D. A NaN differs from the
        // applied value, so it always reaches the finite check.
        auto number = [&](float& field, float& applied, bool nonNegative, const char* name, auto set) {
            if (field == applied) return;
            if (!std::isfinite(field) || (nonNegative && field < 0)) {
                report(rb, rb->reported_, logLine(name, " ", field, " is not usable; keeping ", applied));
                field = applied;
                return;
            }
            applied = field;
            set(field);
        };
        number(rb->gravityScale, rb->appliedGravityScale_, false, "gravityScale", [&](float v) { b->SetGravityScale(v); });
        number(rb->linearDrag, rb->appliedLinearDrag_, true, "linearDrag", [&](float v) { b->SetLinearDamping(v); });
        number(rb->angularDrag, rb->appliedAngularDrag_, true, "angularDrag", [&](float v) { b->SetAngularDamping(v); });
        if (rb->fixedRotation != rb->appliedFixedRotation_) {
            rb->appliedFixedRotation_ = rb->fixedRotation;
            b->SetFixedRotation(rb->fixedRotation);
            // SetFixedRotation resets the mass data as well, so it must be followed by a new mass
            // pass.
            rb->massDirty_ = true;
        }
        if (rb->continuous != rb->appliedContinuous_) {
            rb->appliedContinuous_ = rb->continuous;
            b->SetBullet(rb->continuous);
        }
        if (rb->useAutoMass != rb->appliedAutoMass_) rb->massDirty_ = true;
        // massSetting is an input only while automatic mass is off; with it on, applyMass writes
        // the computed mass into this field for a dynamic body.
        if (!rb->useAutoMass && rb->massSetting != rb->appliedMass_) {
            if (!std::isfinite(rb->massSetting) || rb->massSetting <= 0) {
                report(rb, rb->reported_, logLine("mass ", rb->massSetting, " is not positive; keeping ", rb->appliedMass_));
                rb->massSetting = rb->appliedMass_;
            } else {
                rb->massDirty_ = true;
            }
        }
    }

    // Mass, centre and inertia from every shape on the body, triggers included, at density 1.
    static b2MassData shapeMass(const Rigidbody2D* rb) {
        b2MassData sum{0, {0, 0}, 0};
        auto add = [&](const b2Shape& s) {
            b2MassData md;
            s.ComputeMass(&md, 1.0f);
            // ComputeMass gives the inertia about the body's origin, so inertias simply add up,
            // while centres are weighted by mass. Mass 1 at x = 0 and mass 3 at x = 4 give mass 4
            // and centre 12 / 4 = 3.
            sum.mass += md.mass;
            sum.center += md.mass * md.center;
            sum.I += md.I;
        };
        for (const Collider2D* c : rb->colliders_) {
            for (const b2Fixture* f : c->fixtures_) add(*f->GetShape());
            for (const TriggerPiece* t : c->triggers_) add(t->shape());
        }
        // Edges have no area and so no mass; a body made only of them keeps its centre at the
        // origin instead of dividing by zero.
        if (sum.mass > 0) sum.center *= 1.0f / sum.mass;
        return sum;
    }

    void applyMass(Rigidbody2D* rb) {
        rb->massDirty_ = false;
        rb->appliedAutoMass_ = rb->useAutoMass;
        b2Body* b = rb->body_;
        // Box2D ignores mass data on static and kinematic bodies. Recording the setting as applied
        // keeps applySettings from marking the mass dirty again at each sync; a later change of
        // type marks it anew.
        if (b->GetType() != b2_dynamicBody) {
            rb->appliedMass_ = rb->massSetting;
            return;
        }
        b2MassData md = shapeMass(rb);
        float c2 = b2Dot(md.center, md.center);
        // Taking off mass times squared distance moves the inertia from the body's origin to the
        // centre of mass, the only form that can be scaled by a new mass.
        float centralI = md.I - md.mass * c2;
        float m = md.mass;
        if (rb->useAutoMass) {
            if (!(m > 0)) m = 1;  // nothing with an area: Box2D's own default
            // Keeping the computed mass in the setting means that switching automatic mass off
            // later starts from this value.
            rb->massSetting = m;
        } else {
            m = rb->massSetting;
        }
        rb->appliedMass_ = m;
        b2MassData out;
        out.mass = m;
        out.center = md.center;
        // The central inertia is scaled with the mass and then moved back to the origin. Shapes
        // with mass 2, central inertia 1 and c2 = 0.25, set to mass 6, give 1 * 3 + 6 * 0.25 =
        // 4.5. An inertia of 0 means the body does not turn under contacts or torque.
        out.I = centralI > 0 && md.mass > 0 ? centralI * (m / md.mass) + m * c2 : 0;
        b->SetMassData(&out);
    }

    // The object was moved by game code: the body follows it.
    void teleport(Rigidbody2D* rb) {
        Transform& t = rb->transform();
        // Recorded before the finite check, so a bad position is not examined again until the
        // transform changes.
        rb->seenVersion_ = t.version();
        Affine2 m = planeOf(t);
        Vec2 pos{m.tx, m.ty};
        float angle = frameAngle(m);
        if (!finite(pos) || !std::isfinite(angle)) {
            report(rb, rb->reported_,
                   logLine("position (", pos.x, ", ", pos.y, ") is not a finite number; the body is kept out of the physics world"));
            rb->badPosition_ = true;
            updateEnabled(rb);
            return;
        }
        if (rb->badPosition_) {
            rb->badPosition_ = false;
            updateEnabled(rb);
        }
        rb->framePos_ = pos;
        // baseAngle_ and baseRotation_ pair the body's angle with the object's full 3D rotation at
        // this moment. writeBack adds only the angle gained since, which preserves a tilt or a
        // mirroring turn that a single z angle cannot hold.
        rb->frameAngle_ = rb->baseAngle_ = angle;
        rb->baseRotation_ = t.rotation();
        rb->body_->SetTransform(toB2(pos), angle);
    }

    void addBody(Rigidbody2D* rb) {
        rb->phys_ = &pw;
        rb->depth_ = depthOf(rb->gameObject());
        b2BodyDef def;
        def.type = b2_dynamicBody;
        rb->body_ = b2->CreateBody(&def);
        // The applied values are set to what a new Box2D body has, so applySettings sends only the
        // fields that differ.
        rb->appliedType_ = RigidbodyType2D::Dynamic;
        rb->appliedSimulated_ = true;
        rb->appliedGravityScale_ = 1;
        rb->appliedLinearDrag_ = 0;
        rb->appliedAngularDrag_ = 0;
        rb->appliedFixedRotation_ = false;
        rb->appliedContinuous_ = false;
        rb->appliedAutoMass_ = !rb->useAutoMass;  // forces the first mass pass
        rb->appliedMass_ = 1;
        rb->badPosition_ = false;
        rb->body_->SetAngularDamping(0);
        applySettings(rb);
        teleport(rb);
        // removeBody saved these, so a body taken out and added again carries on at its old speed.
        // They go in after applySettings because turning static or fixing the rotation there would
        // zero them.
        rb->body_->SetLinearVelocity(toB2(rb->pendingVelocity_));
        rb->body_->SetAngularVelocity(rb->pendingAngularVelocity_);
        rb->massDirty_ = true;
        bodies.push_back(rb);
        bodiesUnsorted = true;
        // Shapes below now belong to this body (unless a nearer one holds them).
        for (Collider2D* c : rb->gameObject()->getComponentsInChildren<Collider2D>(true))
            if (c->phys_) c->needsAttach_ = true;
    }

    void removeBody(Rigidbody2D* rb) {
        if (!rb->body_) return;
        rb->pendingVelocity_ = fromB2(rb->body_->GetLinearVelocity());
        rb->pendingAngularVelocity_ = rb->body_->GetAngularVelocity();
        std::vector<Collider2D*> held = rb->colliders_;
        // The shapes go before the body does, since DestroyBody frees its fixtures and would leave
        // fixtures_ pointing at freed memory. The colliders stay listed and look for another host
        // at the next sync.
        for (Collider2D* c : held) {
            removeShapes(c);
            c->rb_ = nullptr;
            c->host_ = nullptr;
            c->needsAttach_ = true;
        }
        rb->colliders_.clear();
        // sync calls into each body in refresh, so a destroyed one must not stay there.
        std::erase(refresh, rb->body_);
        b2->DestroyBody(rb->body_);
        rb->body_ = nullptr;
        std::erase(bodies, rb);
        rb->phys_ = nullptr;
    }

    // ---- shapes

    void addCollider(Collider2D* c) {
        // The id is given once and kept through disabling and enabling, so the age order used by
        // queries does not change.
        if (c->id_ == 0) c->id_ = nextId++;
        c->phys_ = &pw;
        c->slot_ = colliders.size();
        colliders.push_back(c);
        c->needsAttach_ = true;
        c->geometryDirty_ = true;
        c->seenVersion_ = 0;
    }

    void removeCollider(Collider2D* c) {
        detach(c);
        // Removal fills the gap with the last entry instead of shifting the list: taking B out of
        // A, B, C moves C to slot 1 and updates its slot_. The list therefore has no lasting
        // order. A collider that is already last is just popped.
        std::size_t i = c->slot_;
        if (i < colliders.size() && colliders[i] == c) {
            colliders[i] = colliders.back();
            colliders[i]->slot_ = i;
            colliders.pop_back();
        }
        c->phys_ = nullptr;
        c->pieces_.clear();
        c->inputs_.clear();
    }

    void removeTriggerPieces(Collider2D* c) {
        for (TriggerPiece* t : c->triggers_) {
            std::size_t i = t->slot;
            // The last piece fills the gap and learns its new slot at once, so when it belongs to
            // the same collider a later turn of this loop still finds it. Popping frees the piece,
            // as the list owns it.
            if (i + 1 != triggers.size()) {
                triggers[i] = std::move(triggers.back());
                triggers[i]->slot = i;
            }
            triggers.pop_back();
        }
        c->triggers_.clear();
    }

    void removeShapes(Collider2D* c) {
        // A fixture must be destroyed through the body that made it, so host_ has to be unchanged
        // when this runs.
        if (c->host_)
            for (b2Fixture* f : c->fixtures_) c->host_->DestroyFixture(f);
        c->fixtures_.clear();
        removeTriggerPieces(c);
        c->pieces_.clear();
        if (c->rb_) c->rb_->massDirty_ = true;
    }

    void detach(Collider2D* c) {
        // Goes first, while host_ and rb_ still say where the shapes live and whose mass they
        // count towards.
        removeShapes(c);
        if (c->rb_) std::erase(c->rb_->colliders_, c);
        c->rb_ = nullptr;
        if (c->ownBody_) {
            std::erase(refresh, c->ownBody_);
            b2->DestroyBody(c->ownBody_);
        }
        c->ownBody_ = nullptr;
        c->host_ = nullptr;
    }

    static Rigidbody2D* bodyAbove(const Collider2D* c) {
        // The search starts at the object itself, so the nearest body wins. One with no Box2D body
        // at present is passed over, and the shape goes to the next one above.
        for (const GameObject* g = c->gameObject(); g; g = g->parent())
            for (auto& comp : g->components())
                if (auto* rb = componentAs<Rigidbody2D>(comp.get()); rb && rb->alive() && rb->body_) return rb;
        return nullptr;
    }

    // The frame of a shape's own static body, from its object; false if not finite.
    bool placeOwnBody(Collider2D* c) {
        Affine2 m = planeOf(c->transform());
        Vec2 pos{m.tx, m.ty};
        float angle = frameAngle(m);
        if (!finite(pos) || !std::isfinite(angle)) return false;
        c->ownPos_ = pos;
        c->ownAngle_ = angle;
        c->ownBody_->SetTransform(toB2(pos), angle);
        return true;
    }

    void syncCollider(Collider2D* c) {
        // A body kept out for a bad position has said so; its shapes wait with it.
        if (c->rb_ && c->rb_->badPosition_) return;
        Transform& t = c->transform();
        bool moved = t.version() != c->seenVersion_;
        bool attached = false;
        // The owner is looked up again after a transform change as well as on request, because the
        // body found above may be another one by then.
        if (c->needsAttach_ || moved) {
            Rigidbody2D* want = bodyAbove(c);
            // A new collider with no body above has want and rb_ both null; the missing host_ is
            // what leads it to get a static body.
            if (want != c->rb_ || !c->host_) {
                detach(c);
                if (want) {
                    c->rb_ = want;
                    c->host_ = want->body_;
                    want->colliders_.push_back(c);
                } else {
                    b2BodyDef def;
                    def.type = b2_staticBody;
                    c->ownBody_ = c->host_ = b2->CreateBody(&def);
                }
                attached = true;
            }
            c->needsAttach_ = false;
        }
        if (moved || attached) {
            c->seenVersion_ = t.version();
            // placeOwnBody must run before the map is computed, since it sets ownPos_ and
            // ownAngle_. As that frame follows the object, moving or turning the object leaves the
            // relative map nearly unchanged and the shape is not rebuilt.
            bool placed = c->rb_ || placeOwnBody(c);
            // A map of NaNs stands for a failed placement; rebuild checks for it and reports the
            // position.
            Affine2 toBody = !placed  ? Affine2{NAN, NAN, NAN, NAN, NAN, NAN}
                             : c->rb_ ? intoFrame(planeOf(t), c->rb_->framePos_, c->rb_->frameAngle_)
                                      : intoFrame(planeOf(t), c->ownPos_, c->ownAngle_);
            if (attached || !nearlySame(toBody, c->toBody_)) {
                c->toBody_ = toBody;
                c->geometryDirty_ = true;
            }
        }
        // Game code writes the fields directly, so the inputs are compared by value at each sync.
        scratch.clear();
        c->shapeInputs(scratch);
        if (scratch != c->inputs_) {
            c->inputs_ = scratch;
            c->geometryDirty_ = true;
        }
        // Solid and trigger shapes are stored in different places, so changing the flag means
        // making them again, not updating them in place.
        bool recreate = c->isTrigger != c->appliedTrigger_;
        if (recreate) c->geometryDirty_ = true;
        if (c->geometryDirty_) rebuild(c, recreate || attached);
    }

    void rebuild(Collider2D* c, bool recreate) {
        // Cleared even if the build then fails, so data such as a zero size is tried again only
        // after a change is noticed.
        c->geometryDirty_ = false;
        std::vector<ShapePiece> pieces;
        std::string why;
        bool ok = finite(c->toBody_);
        if (!ok) why = "its position is not a finite number";
        else ok = c->buildPieces(c->toBody_, pieces, why);
        if (ok && !(std::isfinite(c->friction) && std::isfinite(c->bounciness))) {
            ok = false;
            why = "friction or bounciness is not a finite number";
        }
        if (!ok) {
            removeShapes(c);
            // Recorded on failure too; otherwise the flag would look changed at each sync and
            // force another build.
            c->appliedTrigger_ = c->isTrigger;
            report(c, c->reported_, why + "; the shape is kept out of the physics world");
            return;
        }
        // In-place updates need shapes that exist, on the same host and in the same store, with a
        // matching layout. Anything else goes through removal and creation.
        bool sameLayout = !recreate && c->inPhysicsWorld() && samePieceLayout(pieces, c->pieces_);
        if (c->isTrigger) {
            if (!sameLayout) {
                removeShapes(c);
                for (std::size_t i = 0; i < pieces.size(); ++i) {
                    auto t = std::make_unique<TriggerPiece>();
                    t->col = c;
                    t->slot = triggers.size();
                    c->triggers_.push_back(t.get());
                    triggers.push_back(std::move(t));
                }
            }
            // Runs for kept and newly made pieces alike. The pieces are in body space, so they
            // need no update when the body moves.
            for (std::size_t i = 0; i < pieces.size(); ++i) c->triggers_[i]->set(pieces[i]);
        } else if (sameLayout) {
            // Same kinds of shapes: change them in place, so Box2D's contacts carry on.
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                b2Fixture* f = c->fixtures_[i];
                b2Shape* s = f->GetShape();
                switch (pieces[i].kind) {
                    case ShapePiece::Circle: fillCircle(*static_cast<b2CircleShape*>(s), pieces[i]); break;
                    case ShapePiece::Polygon: fillPolygon(*static_cast<b2PolygonShape*>(s), pieces[i]); break;
                    case ShapePiece::Edge: fillEdge(*static_cast<b2EdgeShape*>(s), pieces[i]); break;
                }
                f->SetFriction(c->friction);
                f->SetRestitution(c->bounciness);
            }
            // Box2D does not notice a shape edited through its pointer, and its broad-phase boxes
            // would stay at the old extent. The host is queued once, however many of its shapes
            // changed, for sync to refresh.
            if (std::find(refresh.begin(), refresh.end(), c->host_) == refresh.end()) refresh.push_back(c->host_);
        } else {
            removeShapes(c);
            for (const ShapePiece& p : pieces) {
                b2FixtureDef fd;
                b2CircleShape circle;
                b2PolygonShape polygon;
                b2EdgeShape edge;
                // CreateFixture copies the shape it is given, so these locals need to live only
                // until that call.
                switch (p.kind) {
                    case ShapePiece::Circle: fillCircle(circle, p); fd.shape = &circle; break;
                    case ShapePiece::Polygon: fillPolygon(polygon, p); fd.shape = &polygon; break;
                    case ShapePiece::Edge: fillEdge(edge, p); fd.shape = &edge; break;
                }
                fd.density = 1.0f;
                fd.friction = c->friction;
                fd.restitution = c->bounciness;
                // Queries use this pointer to get from a fixture back to its collider.
                fd.userData.pointer = reinterpret_cast<std::uintptr_t>(c);
                c->fixtures_.push_back(c->host_->CreateFixture(&fd));
            }
        }
        // Creating or destroying fixtures lets Box2D reset the mass from solid shapes only, and
        // resized shapes weigh differently, so the mass is worked out again after the collider
        // pass.
        if (c->rb_) c->rb_->massDirty_ = true;
        c->pieces_ = std::move(pieces);
        c->appliedTrigger_ = c->isTrigger;
    }

    // ---- the step

    void sync() {
        if (!(pw.gravity == appliedGravity) && finite(pw.gravity)) {
            appliedGravity = pw.gravity;
            b2->SetGravity(toB2(pw.gravity));
        }
        if (bodiesUnsorted) {
            // Parents come first because writing a parent's transform carries its children along;
            // a child body's own world pose must be written after that to hold.
            std::stable_sort(bodies.begin(), bodies.end(),
                             [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->depth_ < b->depth_; });
            bodiesUnsorted = false;
        }
        for (Rigidbody2D* rb : bodies) {
            applySettings(rb);
            if (rb->transform().version() != rb->seenVersion_) {
                int d = depthOf(rb->gameObject());
                if (d != rb->depth_) {
                    rb->depth_ = d;
                    bodiesUnsorted = true;
                }
                teleport(rb);
            }
        }
        for (std::size_t i = 0; i < colliders.size(); ++i)
            if (colliders[i]->alive()) syncCollider(colliders[i]);
        // Comes after the colliders, since attaching, rebuilding and removing shapes are what mark
        // a mass dirty.
        for (Rigidbody2D* rb : bodies)
            if (rb->massDirty_) applyMass(rb);
        // Setting a body to the pose it already has does not move it, but makes Box2D recompute
        // the broad-phase boxes of its fixtures.
        for (b2Body* b : refresh) b->SetTransform(b->GetPosition(), b->GetAngle());
        refresh.clear();
    }

    void startMoves(float dt) {
        for (Rigidbody2D* rb : bodies) {
            if (!rb->hasMove_) continue;
            b2Body* b = rb->body_;
            rb->velocityBeforeMove_ = fromB2(b->GetLinearVelocity());
            if (b->GetType() == b2_staticBody) {
                // A static body cannot be carried by a velocity, so the request is dropped here
                // rather than left waiting.
                rb->hasMove_ = false;
                continue;
            }
            Vec2 delta = rb->moveTarget_ - fromB2(b->GetPosition());
            if (delta.magnitude() > 0.9f * b2_maxTranslation) {
                // Farther than a step can carry a body: jump there.
                b->SetTransform(toB2(rb->moveTarget_), b->GetAngle());
                // Stops the old velocity from carrying the body on past the target during the
                // step. hasMove_ stays set, so endMoves still gives that velocity back.
                b->SetLinearVelocity({0, 0});
                continue;
            }
            // The step moves the body by velocity times dt, so this speed covers the distance in
            // one step: 0.5 units in 0.02 s needs 25 units per second.
            b->SetLinearVelocity(toB2(delta / dt));
        }
    }

    void endMoves() {
        for (Rigidbody2D* rb : bodies)
            if (rb->hasMove_) {
                rb->hasMove_ = false;
                // The speed used for the move is not kept, and neither is any change the step made
                // to it.
                rb->body_->SetLinearVelocity(toB2(rb->velocityBeforeMove_));
            }
    }

    void writeBack() {
        for (Rigidbody2D* rb : bodies) {
            b2Body* b = rb->body_;
            // Box2D does not move these bodies, so the object's transform stays in charge.
            if (!b->IsEnabled() || b->GetType() == b2_staticBody) continue;
            Vec2 pos = fromB2(b->GetPosition());
            float angle = b->GetAngle();
            // Exact comparison is meant here: the frame holds the very values last exchanged with
            // Box2D, so a body at rest leaves its object's transform and version untouched.
            if (pos == rb->framePos_ && angle == rb->frameAngle_) continue;
            Transform& t = rb->transform();
            if (pos != rb->framePos_) {
                Vec3 at = t.position();
                t.setPosition({pos.x, pos.y, at.z});
            }
            // The rotation is built from the base each time, so rounding does not add up over
            // steps. With a base angle of 0.5 and a body at 0.8, the object's base rotation is
            // turned by 0.3 radians, about 17.2°, around the world z axis.
            if (angle != rb->frameAngle_)
                t.setRotation(Quat::axisAngle({0, 0, 1}, (angle - rb->baseAngle_) * kRad2Deg) * rb->baseRotation_);
            rb->framePos_ = pos;
            rb->frameAngle_ = angle;
            // Without these the next sync would take the physics' own movement for a move by game
            // code and teleport the body. Its colliders moved with it, so their relative maps are
            // still right.
            rb->seenVersion_ = t.version();
            for (Collider2D* c : rb->colliders_) c->seenVersion_ = c->transform().version();
        }
    }

    void integrate3D(float dt) {
        for (std::size_t i = 0; i < bodies3d.size(); ++i) bodies3d[i]->integrate(dt, pw.gravity3D);
    }

    bool anySolidMover() const {
        // Trigger shapes do not count, as they have no fixtures in Box2D.
        for (const Rigidbody2D* rb : bodies)
            if (rb->body_->GetType() == b2_dynamicBody && rb->body_->IsEnabled())
                for (const Collider2D* c : rb->colliders_)
                    if (!c->fixtures_.empty()) return true;
        return false;
    }

    void step(float dt) {
        // Runs before sync, so transforms changed here are picked up in the same step.
        integrate3D(dt);
        sync();
        startMoves(dt);
        // Box2D's time-of-impact pass walks every contact; only solid moving shapes need it.
        b2->SetContinuousPhysics(anySolidMover());
        b2->Step(dt, pw.velocityIterations, pw.positionIterations);
        endMoves();
        writeBack();
        // Trigger contacts are handled after the write-back, when the transforms already hold this
        // step's result.
        contacts.detect(triggers, *b2);
        contacts.deliver();
        // A listener removed during the walk is only blanked here, and swept after.
        for (std::size_t i = 0; i < stepListeners.size(); ++i)
            if (stepListeners[i].second) stepListeners[i].second(dt);
        std::erase_if(stepListeners, [](const auto& l) { return !l.second; });
    }

    // Lets go of every component and body; the Box2D world is made anew when remake.
    void clearAll(bool remake = true) {
        // Bodies and fixtures are not destroyed one by one; they go with the b2World when it is
        // replaced or destroyed. What matters is that no component keeps a pointer into it.
        for (Rigidbody2D* rb : bodies) {
            rb->body_ = nullptr;
            rb->colliders_.clear();
            rb->phys_ = nullptr;
        }
        for (Collider2D* c : colliders) {
            c->fixtures_.clear();
            c->triggers_.clear();
            c->pieces_.clear();
            c->host_ = c->ownBody_ = nullptr;
            c->rb_ = nullptr;
            c->phys_ = nullptr;
        }
        for (Rigidbody3D* r : bodies3d) r->phys_ = nullptr;
        bodies.clear();
        colliders.clear();
        triggers.clear();
        bodies3d.clear();
        refresh.clear();
        contacts.clear();
        if (remake) makeWorld();
    }
};

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>(*this)) {
    // The watch holds a reference to a flag inside impl_, so impl_ must exist for as long as the
    // watch can be called.
    world_.addSystem(std::make_unique<UnloadWatch>(impl_->contacts.unloading));
}

// Clears the components' pointers while Impl still exists, so a collider destroyed later finds
// phys_ null and makes no call into this world.
PhysicsWorld::~PhysicsWorld() { impl_->clearAll(false); }

void PhysicsWorld::step(float dt) {
    // Zero, negative and NaN times are all skipped; startMoves divides by dt.
    if (dt > 0) impl_->step(dt);
}

// Step listeners stay registered through this.
void PhysicsWorld::clear() { impl_->clearAll(); }

int PhysicsWorld::addStepListener(std::function<void(float)> fn) {
    int id = impl_->nextListener++;
    impl_->stepListeners.emplace_back(id, std::move(fn));
    return id;
}

void PhysicsWorld::removeStepListener(int id) {
    for (auto& l : impl_->stepListeners)
        if (l.first == id) l.second = nullptr;
}

b2World* PhysicsWorld::box2d() { return impl_->b2.get(); }

// Brings over settings, shapes and masses too, not just transforms.
void PhysicsWorld::syncTransforms() { impl_->sync(); }

void PhysicsWorld::addBody(Rigidbody2D* rb) { impl_->addBody(rb); }
void PhysicsWorld::removeBody(Rigidbody2D* rb) { impl_->removeBody(rb); }
void PhysicsWorld::addCollider(Collider2D* c) { impl_->addCollider(c); }
void PhysicsWorld::removeCollider(Collider2D* c) { impl_->removeCollider(c); }
void PhysicsWorld::colliderDestroyed(Collider2D* c) { impl_->contacts.flush(c->id_); }
// Contacts are addressed by id, which removeCollider leaves alone, so the destructor can call this
// after the removal.
void PhysicsWorld::forgetCollider(Collider2D* c) { impl_->contacts.forget(c->id_); }

void PhysicsWorld::addBody3D(Rigidbody3D* rb) {
    rb->phys_ = this;
    rb->slot_ = impl_->bodies3d.size();
    impl_->bodies3d.push_back(rb);
}

void PhysicsWorld::removeBody3D(Rigidbody3D* rb) {
    auto& list = impl_->bodies3d;
    std::size_t i = rb->slot_;
    // The check keeps a body that is no longer in its slot from pushing out another one.
    if (i < list.size() && list[i] == rb) {
        list[i] = list.back();
        list[i]->slot_ = i;
        list.pop_back();
    }
    rb->phys_ = nullptr;
}

// ---------------------------------------------------------------- queries

std::vector<Collider2D*> PhysicsWorld::overlapPointAll(Vec2 p) {
    if (!finite(p)) return {};
    // Makes the answer reflect moves and field changes made since the last step.
    impl_->sync();
    std::vector<Collider2D*> found;
    auto add = [&](Collider2D* c) {
        // A collider made of several pieces can be hit more than once but is listed once.
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    };
    struct Solids : b2QueryCallback {
        b2Vec2 p;
        std::function<void(Collider2D*)> add;
        bool ReportFixture(b2Fixture* f) override {
            // The query reports fixtures whose bounding boxes touch, so the exact test is still
            // needed. Returning true below keeps the search going. Edges have no inside, so
            // Box2D's point test does not find them.
            if (f->TestPoint(p)) add(reinterpret_cast<Collider2D*>(f->GetUserData().pointer));
            return true;
        }
    } solids;
    solids.p = toB2(p);
    solids.add = add;
    b2AABB box;
    box.lowerBound = {p.x - 1e-4f, p.y - 1e-4f};
    box.upperBound = {p.x + 1e-4f, p.y + 1e-4f};
    impl_->b2->QueryAABB(&solids, box);
    // Trigger pieces are not in Box2D's tree, so the whole list is walked. Disabled hosts are
    // skipped by hand, matching solid shapes, whose fixtures leave the tree while their body is
    // disabled.
    if (queriesHitTriggers)
        for (auto& t : impl_->triggers)
            if (t->col->host_->IsEnabled() && t->shape().TestPoint(t->col->host_->GetTransform(), toB2(p)))
                add(t->col);
    // Nearest the camera first; the older shape wins a tie, so the answer is stable.
    std::sort(found.begin(), found.end(), [](Collider2D* a, Collider2D* b) {
        float za = a->transform().position().z, zb = b->transform().position().z;
        return za != zb ? za < zb : a->id_ < b->id_;
    });
    return found;
}

Collider2D* PhysicsWorld::overlapPoint(Vec2 p) {
    std::vector<Collider2D*> all = overlapPointAll(p);
    return all.empty() ? nullptr : all.front();
}

RaycastHit2D PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance) {
    RaycastHit2D hit;
    Vec2 dir = direction.normalized();
    // Unusable input gives the default hit with no collider. NaN needs its own test because
    // distance < 0 is false for it.
    if (!finite(origin) || !finite(dir) || dir == Vec2{} || std::isnan(distance) || distance < 0) return hit;
    // An infinite distance is allowed; the cap gives Box2D a finite end point.
    distance = std::min(distance, 1e6f);
    // A ray that starts inside a shape hits it where it starts.
    if (Collider2D* inside = overlapPoint(origin)) {
        hit.collider = inside;
        hit.point = origin;
        hit.normal = -dir;
        return hit;
    }
    if (distance == 0) return hit;
    b2RayCastInput in;
    in.p1 = toB2(origin);
    in.p2 = toB2(origin + dir * distance);
    in.maxFraction = 1;
    struct Solids : b2RayCastCallback {
        Collider2D* col = nullptr;
        b2Vec2 point{0, 0}, normal{0, 0};
        float fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& pt, const b2Vec2& n, float frac) override {
            col = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
            point = pt;
            normal = n;
            fraction = frac;
            // Returning the fraction shortens the ray to this hit, so Box2D goes on to report only
            // nearer ones and the last report kept is the nearest.
            return frac;
        }
    } best;
    impl_->b2->RayCast(&best, in.p1, in.p2);
    if (queriesHitTriggers)
        for (auto& t : impl_->triggers) {
            b2Body* host = t->col->host_;
            if (!host->IsEnabled()) continue;
            b2RayCastOutput out;
            // Each trigger is tested only as far as the best hit so far. A trigger at the same
            // fraction as an earlier hit does not replace it, but one at the very end of the ray
            // counts if nothing else was hit.
            in.maxFraction = best.fraction;
            if (t->shape().RayCast(&out, in, host->GetTransform(), 0) && (!best.col || out.fraction < best.fraction)) {
                best.col = t->col;
                best.fraction = out.fraction;
                best.normal = out.normal;
                best.point = in.p1 + out.fraction * (in.p2 - in.p1);
            }
        }
    if (!best.col) return hit;
    hit.collider = best.col;
    hit.point = fromB2(best.point);
    hit.normal = fromB2(best.normal);
    hit.fraction = best.fraction;
    // The fraction is a share of the capped length: 0.25 of a ray 8 units long is a distance of 2.
    hit.distance = best.fraction * distance;
    return hit;
}

RaycastHit2D PhysicsWorld::linecast(Vec2 from, Vec2 to) {
    Vec2 d = to - from;
    float len = d.magnitude();
    // Points this close give no usable direction, so only a shape containing the start can be hit,
    // and the normal keeps its default.
    if (len <= 1e-6f) {
        RaycastHit2D hit;
        if (Collider2D* inside = overlapPoint(from)) {
            hit.collider = inside;
            hit.point = from;
        }
        return hit;
    }
    return raycast(from, d, len);
}

// Includes the static bodies made for colliders with no body above them.
int PhysicsWorld::bodyCount() const { return impl_->b2->GetBodyCount(); }

int PhysicsWorld::triggerContactCount() const { return impl_->contacts.count(); }

}  // namespace gr
