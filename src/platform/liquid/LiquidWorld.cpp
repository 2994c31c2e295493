/*
 * Simulates the liquid and couples it to the Box2D bodies. Particle data lies in parallel arrays
 * indexed by slot, and a LiquidDrop names a slot plus its generation, so a reused slot does not
 * answer to an old handle. The physics step drives step(): lifetimes run down, nearby shapes are
 * collected, and sub-steps move the particles, relax their density and push them out of solids.
 * After that the bodies receive their impulses, and deliver() sends contact notices and then calls
 * the step listeners, which see the finished positions.
 */
#include "platform/liquid/LiquidWorld.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/liquid/LiquidContact.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace gr {

namespace {

// Stands for a life without end, and serves as the start value of the searches for a minimum or
// maximum.
constexpr float kForever = std::numeric_limits<float>::infinity();

inline float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
// rot turns a vector from body space into the world, given the cosine and sine of the body's
// angle; unrot is its inverse.
inline Vec2 rot(float c, float s, Vec2 v) { return {c * v.x - s * v.y, s * v.x + c * v.y}; }
inline Vec2 unrot(float c, float s, Vec2 v) { return {c * v.x + s * v.y, -s * v.x + c * v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

// Works for negative cells, since unsigned arithmetic wraps. The mask must be a power of two minus
// one. Different cells can share a bucket, so whoever reads a bucket has to compare x and y as
// well.
inline std::uint32_t hashCell(int x, int y, std::uint32_t mask) {
    return (std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u) & mask;
}

// Closest point to p on the segment a-b.
inline Vec2 closestOnSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 e = b - a;
    float l2 = dot(e, e);
    // Clamped to the ends: for a segment from (0,0) to (4,0) and the point (5,3), t is 20/16, cut
    // to 1, which gives (4,0). A segment without length gives its start.
    float t = l2 > 0 ? std::clamp(dot(p - a, e) / l2, 0.0f, 1.0f) : 0.0f;
    return a + e * t;
}

}  // namespace

// ------------------------------------------------------------------ handle

bool LiquidDrop::alive() const { return liquid && liquid->valid(*this); }
// The other accessors follow the same pattern: on a dead handle getters return a default and
// setters do nothing.
bool LiquidDrop::enabled() const { return alive() && liquid->slots_[index].enabled; }
void LiquidDrop::setEnabled(bool on) {
    if (alive()) liquid->slots_[index].enabled = on;
}
void LiquidDrop::destroy() {
    if (alive()) liquid->kill(index);
}
Vec2 LiquidDrop::position() const { return alive() ? liquid->pos_[index] : Vec2{}; }
void LiquidDrop::setPosition(Vec2 p) {
    // Both positions are set, so the jump leaves no distance between them. A non-finite coordinate
    // is ignored, because the step turns positions into integer cells.
    if (alive() && std::isfinite(p.x) && std::isfinite(p.y)) liquid->pos_[index] = liquid->prev_[index] = p;
}
Vec2 LiquidDrop::velocity() const { return alive() ? liquid->vel_[index] : Vec2{}; }
void LiquidDrop::setVelocity(Vec2 v) {
    if (alive() && std::isfinite(v.x) && std::isfinite(v.y)) liquid->vel_[index] = v;
}
float LiquidDrop::mass() const {
    if (!alive()) return 0;
    // The mass is the density times the square of the diameter: radius 0.1 at density 1 gives
    // 0.04. The step uses the same formula when it pays impulses to bodies, so the two must change
    // together.
    float d = 2 * liquid->radius_[index];
    return liquid->settings.density * d * d;
}
void LiquidDrop::addForce(Vec2 f, ForceMode mode) {
    if (!alive() || !std::isfinite(f.x) || !std::isfinite(f.y)) return;
    float m = std::max(mass(), 1e-6f);
    // force_ holds an acceleration and acts over the next step, while the impulse modes change the
    // velocity at once. For a mass of 0.04, a Force of 0.2 adds an acceleration of 5 and an
    // Impulse of 0.2 adds a speed of 5. A disabled particle keeps its force until a step in which
    // it is enabled.
    switch (mode) {
        case ForceMode::Force: liquid->force_[index] += f / m; break;
        case ForceMode::Acceleration: liquid->force_[index] += f; break;
        case ForceMode::Impulse: liquid->vel_[index] += f / m; break;
        case ForceMode::VelocityChange: liquid->vel_[index] += f; break;
    }
}
ParticleState LiquidDrop::state() const { return alive() ? liquid->state_[index] : ParticleState::Water; }
void LiquidDrop::setState(ParticleState s) {
    int v = int(s);
    // The state is used as an index into stateParams, so a value out of range is dropped.
    if (alive() && v >= 0 && v < kParticleStateCount) liquid->state_[index] = s;
}
float LiquidDrop::lifetime() const {
    if (!alive()) return 0;
    float l = liquid->life_[index];
    // This is the time left, not the time given at first. Endless life reads as 0, the same value
    // that asks for it in setLifetime().
    return std::isinf(l) ? 0.0f : l;
}
void LiquidDrop::setLifetime(float s) {
    // Zero, negative and non-finite times mean endless life, so a lifetime of 0 does not kill the
    // particle.
    if (alive()) liquid->life_[index] = (s > 0 && std::isfinite(s)) ? s : kForever;
}
float LiquidDrop::age() const { return alive() ? liquid->age_[index] : 0.0f; }
Color LiquidDrop::color() const { return alive() ? liquid->color_[index] : Color{}; }
void LiquidDrop::setColor(Color c) {
    if (alive()) liquid->color_[index] = c;
}
float LiquidDrop::radius() const { return alive() ? liquid->radius_[index] : 0.0f; }
int LiquidDrop::source() const { return alive() ? liquid->source_[index] : 0; }

// ------------------------------------------------------------------ the solver's scratch

struct LiquidWorld::Impl {
    // Enabled particles this step, by slot; everything below is indexed by position here.
    std::vector<std::uint32_t> active;
    std::vector<int> cx, cy;              // cell
    std::vector<std::uint32_t> bucketOf;  // hashed cell
    // Bucket b holds the positions from bucketStart[b] up to, but not including, bucketStart[b +
    // 1]. sorted maps such a position back to its slot, and cursor is the next free position per
    // bucket while filling.
    std::vector<std::uint32_t> bucketStart, sorted, cursor;
    std::uint32_t mask = 0;
    // Gathered in cell order each sub-step.
    std::vector<Vec2> P, V, prevP;
    std::vector<int> ecx, ecy;
    std::vector<float> visc;
    struct Pair {
        std::uint32_t a, b;  // in cell order
        float w;             // 1 - distance / kernel
        Vec2 u;              // from a to b
    };
    std::vector<Pair> pairs;
    // rho starts as the density and is overwritten with the pressure halfway through each
    // sub-step.
    std::vector<float> rho, nrho;
    // Shifts are collected here and applied together, so a pair does not see positions already
    // moved by an earlier pair.
    std::vector<Vec2> disp;
    std::vector<Collider2D*> touchNow;  // by slot: the first shape touched this step

    // Bodies and their shapes near the liquid, in body space.
    struct Body {
        b2Body* body = nullptr;
        // The state at the start of the step. The sub-steps extrapolate from it and do not read
        // the Box2D body again.
        Vec2 pos0, vel, center0;
        float angle0 = 0, omega = 0;
        bool dynamic = false;
        // Sum over the sub-steps of what the particles did to the body, handed over once at the
        // end.
        Vec2 impulse;
        float angular = 0;
        // This sub-step's frame.
        Vec2 pos, center;
        float c = 1, s = 0;
    };
    struct Shape {
        Collider2D* col = nullptr;
        int body = 0;
        enum Kind { Circle, Polygon, Edge } kind = Polygon;
        int n = 0;
        // In body space: the corners of a polygon, the two ends of an edge, or the centre of a
        // circle in v[0].
        Vec2 v[b2_maxPolygonVertices];
        Vec2 nrm[b2_maxPolygonVertices];
        float skin = 0;  // Box2D's polygon radius, or the circle's radius
        float friction = 0;
    };
    std::vector<Body> bodies;
    std::vector<Shape> shapes;

    // Whether a particle at p (coming from prev) of radius pr overlaps the shape at the
    // body's sub-step frame; if so the way out (in body space) and how far.
    static bool contact(const Shape& s, const Body& body, Vec2 p, Vec2 prev, float pr, Vec2& normal, float& depth) {
        Vec2 lp = unrot(body.c, body.s, p - body.pos);
        if (s.kind == Shape::Circle) {
            Vec2 d = lp - s.v[0];
            float dist = d.magnitude();
            float reach = pr + s.skin;
            if (dist >= reach) return false;
            // On the very centre there is no direction to leave by, so a fixed one is taken.
            normal = dist > 1e-6f ? d / dist : Vec2{0, 1};
            depth = reach - dist;
            return true;
        }
        if (s.kind == Shape::Polygon) {
            float best = -kForever;
            int edge = 0;
            for (int q = 0; q < s.n; ++q) {
                // Finds the face with the largest signed distance. For a convex polygon a result
                // of 0 or less means the point is inside, and that face is then the nearest way
                // out.
                float sep = dot(s.nrm[q], lp - s.v[q]);
                if (sep > best) {
                    best = sep;
                    edge = q;
                }
            }
            float reach = pr + s.skin;
            // The distance to a face's plane is never more than the distance to the polygon, so
            // this rejects early without missing a contact.
            if (best >= reach) return false;
            if (best <= 0) {
                // Inside: leave by the face it came in through, so a fast drop cannot be
                // pushed out of the far side of a thin shape.
                Vec2 lprev = unrot(body.c, body.s, prev - body.pos);
                float bestPrev = -kForever;
                int edgePrev = edge;
                for (int q = 0; q < s.n; ++q) {
                    float sep = dot(s.nrm[q], lprev - s.v[q]);
                    if (sep > bestPrev) {
                        bestPrev = sep;
                        edgePrev = q;
                    }
                }
                // Take a plate from y = -0.05 to 0.05 and a drop that went from 0.2 to -0.03. The
                // bottom face is nearer now, but the drop was above the top one, so it leaves by
                // the top. With a reach of 0.06 the depth is 0.14 and it ends at 0.11. If it was
                // inside before as well, the nearest face stays.
                if (bestPrev > 0) edge = edgePrev;
                normal = s.nrm[edge];
                depth = reach - dot(s.nrm[edge], lp - s.v[edge]);
                return true;
            }
            // Near a corner the plane distance is too short. At (1.3, 1.4) beside a box corner at
            // (1, 1) the plane is 0.4 away but the corner 0.5, so a reach of 0.45 is no contact.
            Vec2 c = closestOnSegment(lp, s.v[edge], s.v[(edge + 1) % s.n]);
            Vec2 d = lp - c;
            float dist = d.magnitude();
            if (dist >= reach) return false;
            normal = dist > 1e-6f ? d / dist : s.nrm[edge];
            depth = reach - dist;
            return true;
        }
        Vec2 c = closestOnSegment(lp, s.v[0], s.v[1]);
        Vec2 d = lp - c;
        float dist = d.magnitude();
        // The segment's direction turned by a quarter, used to tell its two sides apart.
        Vec2 en{s.v[1].y - s.v[0].y, s.v[0].x - s.v[1].x};
        float el = en.magnitude();
        en = el > 0 ? en / el : Vec2{0, 1};
        // The side it came from decides, so a fast drop cannot slip through.
        Vec2 lprev = unrot(body.c, body.s, prev - body.pos);
        float sidePrev = dot(lprev - s.v[0], en), sideNow = dot(lp - s.v[0], en);
        // Opposite signs mean that the particle crossed the line during the sub-step. The distance
        // limit leaves out crossings of the line well beyond the segment's ends.
        if (sidePrev * sideNow < 0 && dist < pr * 4) {
            normal = sidePrev > 0 ? en : en * -1.0f;
            // Puts the particle back on its old side, one radius away. With a radius of 0.1, a
            // side of 0.15 before and -0.05 now gives a depth of 0.15, which ends at 0.1.
            depth = pr + std::abs(sideNow);
            return true;
        }
        if (dist >= pr) return false;
        normal = dist > 1e-6f ? d / dist : (sidePrev >= 0 ? en : en * -1.0f);
        depth = pr - dist;
        return true;
    }
    std::vector<b2Fixture*> fixtures, chains;
    // Shapes binned by cell (same hash as the particles, own table).
    std::vector<std::uint32_t> shapeBucketStart, shapeEntries;
    // One entry for each cell that a shape may cover. The cell is kept beside the bucket so that
    // hash collisions can be told apart.
    struct ShapeCell {
        int x, y;
        std::uint32_t shape, bucket;
    };
    std::vector<ShapeCell> shapeCells;
    std::uint32_t shapeMask = 0;

    // Kept as slot, generation and reference rather than bare pointers, because an earlier
    // receiver may destroy the particle or the collider before this notice is sent.
    struct Notice {
        std::uint32_t slot, generation;
        Ref<Collider2D> other;
    };
    std::vector<Notice> notices;

    std::vector<std::pair<int, ContactFn>> contactListeners;
    std::vector<std::pair<int, std::function<void()>>> stepListeners;
    // Ids start at 1, so callers can use 0 for no listener. Both lists draw from this counter, so
    // an id belongs to one listener in one list.
    int nextId = 1;
    // While notices go out, listeners added or removed wait here: the lists being walked never change.
    bool delivering = false;
    std::vector<std::pair<int, ContactFn>> addedContact;
    std::vector<std::pair<int, std::function<void()>>> addedStep;
    std::vector<int> removed;
    bool isRemoved(int id) const { return std::find(removed.begin(), removed.end(), id) != removed.end(); }
};

// ------------------------------------------------------------------ world

LiquidWorld::LiquidWorld(World& world)
    : world_(world), random_(world.config().seed ^ 0x9e3779b9u), impl_(std::make_unique<Impl>()) {
    stateParams[int(ParticleState::Water)] = {1.0f, 0.08f, 1.0f, 0.0f};
    stateParams[int(ParticleState::Steam)] = {-0.25f, 0.02f, 0.0f, 1.5f};
    stateParams[int(ParticleState::Lava)] = {1.0f, 0.45f, 1.0f, 0.3f};
    // The callback captures this object, so the id is kept for the destructor to take it back.
    physicsListener_ = world.physics().addStepListener([this](float dt) { step(dt); });
}

// Takes the same seed as the constructor, so the random numbers of a scene do not depend on what
// was played before it.
void LiquidWorld::sceneLoaded() { random_.seed(world_.config().seed ^ 0x9e3779b9u); }

LiquidWorld::~LiquidWorld() { world_.physics().removeStepListener(physicsListener_); }

LiquidWorld& LiquidWorld::of(World& world) {
    if (LiquidWorld* l = world.system<LiquidWorld>()) return *l;
    // Made on first use. Code that only wants to look uses find(), which leaves a world without
    // liquid as it is.
    return *static_cast<LiquidWorld*>(world.addSystem(std::make_unique<LiquidWorld>(world)));
}

LiquidWorld* LiquidWorld::find(World& world) { return world.system<LiquidWorld>(); }

LiquidDrop LiquidWorld::spawn(const SpawnInfo& info) {
    // A full liquid or a non-finite position gives an empty handle, which the caller has to check
    // for.
    if (live_ >= settings.capacity) return {};
    if (!std::isfinite(info.position.x) || !std::isfinite(info.position.y)) return {};
    std::uint32_t i;
    if (!free_.empty()) {
        // The slot freed last is reused first. Otherwise all the arrays grow by one together,
        // since a slot number must be valid in each of them.
        i = free_.back();
        free_.pop_back();
    } else {
        i = std::uint32_t(slots_.size());
        slots_.push_back({});
        pos_.emplace_back();
        prev_.emplace_back();
        vel_.emplace_back();
        force_.emplace_back();
        color_.emplace_back();
        radius_.push_back(0);
        life_.push_back(0);
        age_.push_back(0);
        state_.push_back(ParticleState::Water);
        source_.push_back(0);
        touching_.push_back(nullptr);
    }
    // Taken only after the growth above, which can move the array and would leave an earlier
    // reference dangling.
    Slot& s = slots_[i];
    s.live = s.enabled = true;
    ++s.generation;
    pos_[i] = prev_[i] = info.position;
    Vec2 v = info.velocity;
    vel_[i] = (std::isfinite(v.x) && std::isfinite(v.y)) ? v : Vec2{};
    force_[i] = {};
    color_[i] = info.color;
    // A radius of 0 or less picks the liquid's own radius.
    radius_[i] = info.radius > 0 ? info.radius : settings.radius;
    life_[i] = info.lifetime > 0 && std::isfinite(info.lifetime) ? info.lifetime : kForever;
    age_[i] = 0;
    int st = int(info.state);
    state_[i] = st >= 0 && st < kParticleStateCount ? info.state : ParticleState::Water;
    source_[i] = info.source;
    touching_[i] = nullptr;
    ++live_;
    return {this, i, s.generation};
}

void LiquidWorld::kill(std::uint32_t i) {
    Slot& s = slots_[i];
    // A second kill must stop here, or the slot would enter the free list twice and be given to
    // two particles.
    if (!s.live) return;
    s.live = s.enabled = false;
    ++s.generation;  // old handles read as gone at once
    touching_[i] = nullptr;
    free_.push_back(i);
    --live_;
}

void LiquidWorld::clear() {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) kill(i);
    // Reuse the lowest slots first: a new level starts in the same order as the last one.
    free_.clear();
    // Spawning takes from the back, so the list is filled from high to low: three slots give 2, 1,
    // 0 and slot 0 goes out first. It also drops the order in which the kills above filed them.
    for (std::uint32_t i = std::uint32_t(slots_.size()); i-- > 0;) free_.push_back(i);
}

int LiquidWorld::enabledCount() const {
    int n = 0;
    for (const Slot& s : slots_) n += s.live && s.enabled;
    return n;
}

int LiquidWorld::countInBox(const Mat4& m, Vec2 offset, Vec2 size, float maxSpeed) const {
    // The box's centre and axes in the world, projected onto the xy plane.
    Vec3 c = m.point({offset.x, offset.y, 0});
    Vec3 ax = m.point({offset.x + 1, offset.y, 0}) - c;
    Vec3 ay = m.point({offset.x, offset.y + 1, 0}) - c;
    Vec2 ux{ax.x, ax.y}, uy{ay.x, ay.y};
    float lx = dot(ux, ux), ly = dot(uy, uy);
    // An object scaled to nothing on either axis has no box, and the divisions below would fail.
    if (lx <= 0 || ly <= 0) return 0;
    float hx = std::abs(size.x) * 0.5f, hy = std::abs(size.y) * 0.5f;
    float max2 = maxSpeed > 0 ? maxSpeed * maxSpeed : kForever;
    int n = 0;
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].live || !slots_[i].enabled || state_[i] == ParticleState::Steam) continue;
        Vec2 d = pos_[i] - Vec2{c.x, c.y};
        // Coordinates in the box's own (possibly scaled, skewed-free) axes.
        float px = dot(d, ux) / lx, py = dot(d, uy) / ly;
        if (std::abs(px) <= hx && std::abs(py) <= hy && dot(vel_[i], vel_[i]) <= max2) ++n;
    }
    return n;
}

int LiquidWorld::addContactListener(ContactFn fn) {
    // A listener added during a delivery goes to the waiting list and hears its first notice in a
    // later step.
    int id = impl_->nextId++;
    (impl_->delivering ? impl_->addedContact : impl_->contactListeners).emplace_back(id, std::move(fn));
    return id;
}

void LiquidWorld::removeContactListener(int id) {
    if (impl_->delivering) {
        // Only noted for now, and deliver() skips noted ids, so the listener falls silent at once
        // although it leaves the list later.
        impl_->removed.push_back(id);
        return;
    }
    std::erase_if(impl_->contactListeners, [id](const auto& l) { return l.first == id; });
    std::erase_if(impl_->addedContact, [id](const auto& l) { return l.first == id; });
}

int LiquidWorld::addStepListener(std::function<void()> fn) {
    int id = impl_->nextId++;
    (impl_->delivering ? impl_->addedStep : impl_->stepListeners).emplace_back(id, std::move(fn));
    return id;
}

void LiquidWorld::removeStepListener(int id) {
    if (impl_->delivering) {
        impl_->removed.push_back(id);
        return;
    }
    std::erase_if(impl_->stepListeners, [id](const auto& l) { return l.first == id; });
    std::erase_if(impl_->addedStep, [id](const auto& l) { return l.first == id; });
}

// ------------------------------------------------------------------ the step

namespace {

// Collects the solid fixtures in a box. Box2D goes on with the search as long as ReportFixture
// returns true, so skipped fixtures return true as well.
class FixtureQuery : public b2QueryCallback {
public:
    std::vector<b2Fixture*>* out = nullptr;
    std::vector<b2Fixture*>* chains = nullptr;
    bool ReportFixture(b2Fixture* f) override {
        if (f->IsSensor() || !f->GetBody()->IsEnabled()) return true;
        if (f->GetType() == b2Shape::e_chain) {
            // One proxy per child edge: keep the chain once.
            if (std::find(chains->begin(), chains->end(), f) != chains->end()) return true;
            chains->push_back(f);
        }
        out->push_back(f);
        return true;
    }
};

}  // namespace

void LiquidWorld::step(float dt) {
    Impl& m = *impl_;
    stats_ = {};
    // Written as a negation so that a NaN stops here too. No listener is called for such a step.
    if (!(dt > 0)) return;

    // Lifetimes run for every live particle, switched off or not.
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].live) continue;
        age_[i] += dt;
        if (!std::isinf(life_[i])) {
            life_[i] -= dt;
            // Killing inside the loop is fine, because it changes flags and the free list but
            // leaves the arrays at their length.
            if (life_[i] <= 0) kill(i);
        }
    }

    m.active.clear();
    float vmax = 0, rmin = kForever;
    Vec2 lo{kForever, kForever}, hi{-kForever, -kForever};
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].live || !slots_[i].enabled) continue;
        m.active.push_back(i);
        vmax = std::max(vmax, vel_[i].magnitude());
        rmin = std::min(rmin, radius_[i]);
        // The bounds of the enabled particles at the start of the step. They limit both the Box2D
        // query and the shape cells.
        lo = {std::min(lo.x, pos_[i].x), std::min(lo.y, pos_[i].y)};
        hi = {std::max(hi.x, pos_[i].x), std::max(hi.y, pos_[i].y)};
    }
    const std::size_t n = m.active.size();
    if (n > 0) {
        const float h = std::max(settings.radius * settings.kernelScale, 1e-3f);
        vmax = std::min(vmax, settings.maxSpeed);
        // Aims for at most 1.5 times the smallest radius of travel per sub-step. A speed of 27, a
        // step of 0.02 and a radius of 0.1 give 0.54 / 0.15 = 3.6, so 4 sub-steps if the settings
        // allow that many. There are at least two.
        int sub = int(std::ceil(vmax * dt / (1.5f * rmin)));
        sub = std::clamp(sub, 2, std::max(2, settings.maxSubSteps));
        float hdt = dt / float(sub);
        stats_.subSteps = sub;

        // ---- bodies and shapes that the liquid may touch during this step
        m.bodies.clear();
        m.shapes.clear();
        m.fixtures.clear();
        m.chains.clear();
        if (b2World* b2 = world_.physics().box2d()) {
            // The farthest a particle may travel at the speed cap, plus the kernel and a margin,
            // since the shapes are gathered just once for all sub-steps.
            float reach = settings.maxSpeed * dt + h + 0.5f;
            float rmax = 0;
            for (std::uint32_t i : m.active) rmax = std::max(rmax, radius_[i]);
            b2AABB box;
            box.lowerBound = {lo.x - reach - rmax, lo.y - reach - rmax};
            box.upperBound = {hi.x + reach + rmax, hi.y + reach + rmax};
            FixtureQuery q;
            q.out = &m.fixtures;
            q.chains = &m.chains;
            b2->QueryAABB(&q, box);
            for (b2Fixture* f : m.fixtures) {
                b2Body* b = f->GetBody();
                int bi = -1;
                // A body with several fixtures must get a single entry, so that its impulses
                // gather in one place.
                for (int k = int(m.bodies.size()) - 1; k >= 0; --k)
                    if (m.bodies[std::size_t(k)].body == b) {
                        bi = k;
                        break;
                    }
                if (bi < 0) {
                    Impl::Body nb;
                    nb.body = b;
                    nb.pos0 = fromB2(b->GetPosition());
                    nb.angle0 = b->GetAngle();
                    nb.center0 = fromB2(b->GetWorldCenter());
                    // Static bodies count as still. Kinematic ones carry the water along, but only
                    // dynamic bodies are pushed back by it.
                    bool moves = b->GetType() != b2_staticBody;
                    nb.vel = moves ? fromB2(b->GetLinearVelocity()) : Vec2{};
                    nb.omega = moves ? b->GetAngularVelocity() : 0.0f;
                    nb.dynamic = b->GetType() == b2_dynamicBody;
                    bi = int(m.bodies.size());
                    m.bodies.push_back(nb);
                }
                // Whoever creates a fixture has to store its Collider2D in the user data, because
                // it is read back here without a check of its type.
                auto* col = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
                auto addEdge = [&](b2Vec2 a, b2Vec2 c) {
                    Impl::Shape s;
                    s.col = col;
                    s.body = bi;
                    s.kind = Impl::Shape::Edge;
                    s.n = 2;
                    s.v[0] = fromB2(a);
                    s.v[1] = fromB2(c);
                    s.friction = f->GetFriction();
                    m.shapes.push_back(s);
                };
                const b2Shape* shape = f->GetShape();
                switch (shape->GetType()) {
                    case b2Shape::e_circle: {
                        auto* c = static_cast<const b2CircleShape*>(shape);
                        Impl::Shape s;
                        s.col = col;
                        s.body = bi;
                        s.kind = Impl::Shape::Circle;
                        s.n = 1;
                        s.v[0] = fromB2(c->m_p);
                        s.skin = c->m_radius;
                        s.friction = f->GetFriction();
                        m.shapes.push_back(s);
                        break;
                    }
                    case b2Shape::e_polygon: {
                        auto* p = static_cast<const b2PolygonShape*>(shape);
                        Impl::Shape s;
                        s.col = col;
                        s.body = bi;
                        s.kind = Impl::Shape::Polygon;
                        s.n = p->m_count;
                        for (int k = 0; k < p->m_count; ++k) {
                            s.v[k] = fromB2(p->m_vertices[k]);
                            s.nrm[k] = fromB2(p->m_normals[k]);
                        }
                        s.skin = p->m_radius;
                        s.friction = f->GetFriction();
                        m.shapes.push_back(s);
                        break;
                    }
                    case b2Shape::e_edge: {
                        auto* e = static_cast<const b2EdgeShape*>(shape);
                        addEdge(e->m_vertex1, e->m_vertex2);
                        break;
                    }
                    case b2Shape::e_chain: {
                        auto* c = static_cast<const b2ChainShape*>(shape);
                        // A chain of m_count vertices has m_count - 1 edges. A closed loop in
                        // Box2D repeats its first vertex at the end, so the closing edge is
                        // included.
                        for (int k = 0; k + 1 < c->m_count; ++k) addEdge(c->m_vertices[k], c->m_vertices[k + 1]);
                        break;
                    }
                    default: break;
                }
            }
        }
        stats_.shapes = int(m.shapes.size());

        // ---- shapes binned by cell, over where they will be during the step
        m.shapeCells.clear();
        {
            // The table size is a power of two with at least eight buckets per shape: ten shapes
            // need 80, so 128 buckets and a mask of 127.
            std::uint32_t want = 64;
            while (want < m.shapes.size() * 8) want <<= 1;
            m.shapeMask = want - 1;
            float rmax = 0;
            for (std::uint32_t i : m.active) rmax = std::max(rmax, radius_[i]);
            for (std::uint32_t si = 0; si < m.shapes.size(); ++si) {
                const Impl::Shape& s = m.shapes[si];
                const Impl::Body& b = m.bodies[std::size_t(s.body)];
                float c0 = std::cos(b.angle0), s0 = std::sin(b.angle0);
                Vec2 slo{kForever, kForever}, shi{-kForever, -kForever};
                for (int k = 0; k < s.n; ++k) {
                    Vec2 w = b.pos0 + rot(c0, s0, s.v[k]);
                    slo = {std::min(slo.x, w.x), std::min(slo.y, w.y)};
                    shi = {std::max(shi.x, w.x), std::max(shi.y, w.y)};
                }
                // Grow by the skin, the particles' reach and the body's motion over the step
                // (the turn included, as a sweep of its farthest point).
                float far = 0;
                // Measured from the centre of mass, about which the body turns. A circle counts
                // with its centre here, and its radius comes in as the skin.
                for (int k = 0; k < s.n; ++k) far = std::max(far, (b.pos0 + rot(c0, s0, s.v[k]) - b.center0).magnitude());
                float grow = s.skin + rmax + 0.01f + std::abs(b.omega) * dt * far;
                Vec2 move = b.vel * dt;
                // Covers the start and the end of the motion: a left side at 1 with a move of -0.2
                // and a growth of 0.1 begins at 0.7.
                slo = {std::min(slo.x, slo.x + move.x) - grow, std::min(slo.y, slo.y + move.y) - grow};
                shi = {std::max(shi.x, shi.x + move.x) + grow, std::max(shi.y, shi.y + move.y) + grow};
                // Only the part that overlaps the particles matters.
                float pad = settings.maxSpeed * dt + rmax + h;
                // Without this cut a long floor would fill cells far away from the liquid.
                slo = {std::max(slo.x, lo.x - pad), std::max(slo.y, lo.y - pad)};
                shi = {std::min(shi.x, hi.x + pad), std::min(shi.y, hi.y + pad)};
                if (slo.x > shi.x || slo.y > shi.y) continue;
                // floor is needed, because plain truncation would put -0.5 and 0.5 into the same
                // cell 0.
                int x0 = int(std::floor(slo.x / h)), x1 = int(std::floor(shi.x / h));
                int y0 = int(std::floor(slo.y / h)), y1 = int(std::floor(shi.y / h));
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) m.shapeCells.push_back({x, y, si, hashCell(x, y, m.shapeMask)});
            }
            // A counting sort. Counts go one place to the right, so that the running sum turns
            // them into start positions: counts of 2, 0 and 3 become 0, 2, 2, 5. The last entry
            // closes the last bucket, hence mask + 2.
            m.shapeBucketStart.assign(std::size_t(m.shapeMask) + 2, 0);
            for (const auto& e : m.shapeCells) ++m.shapeBucketStart[e.bucket + 1];
            for (std::size_t b = 1; b < m.shapeBucketStart.size(); ++b) m.shapeBucketStart[b] += m.shapeBucketStart[b - 1];
            m.shapeEntries.resize(m.shapeCells.size());
            // A copy of the starts that moves on as entries are placed, while the starts
            // themselves stay intact for the lookups.
            m.cursor.assign(m.shapeBucketStart.begin(), m.shapeBucketStart.end() - 1);
            for (std::uint32_t e = 0; e < m.shapeCells.size(); ++e) m.shapeEntries[m.cursor[m.shapeCells[e].bucket]++] = e;
        }

        m.cx.resize(n);
        m.cy.resize(n);
        m.bucketOf.resize(n);
        m.sorted.resize(n);
        m.rho.resize(n);
        m.nrho.resize(n);
        m.disp.resize(n);
        // Indexed by slot and cleared once per step, not per sub-step, so a touch in an early
        // sub-step still counts at the end.
        m.touchNow.assign(slots_.size(), nullptr);
        m.P.resize(n);
        m.V.resize(n);
        m.prevP.resize(n);
        m.ecx.resize(n);
        m.ecy.resize(n);
        m.visc.resize(n);
        std::uint32_t want = 64;
        while (want < n * 2) want <<= 1;
        m.mask = want - 1;
        const float h2 = h * h;

        for (int k = 0; k < sub; ++k) {
            float t = hdt * float(k + 1);  // bodies at the end of this sub-step
            for (Impl::Body& b : m.bodies) {
                float a = b.angle0 + b.omega * t;
                b.c = std::cos(a);
                b.s = std::sin(a);
                Vec2 dc = b.vel * t;
                // The body turns about its centre of mass.
                b.center = b.center0 + dc;
                float ca = std::cos(b.omega * t), sa = std::sin(b.omega * t);
                // The body's origin need not be its centre of mass, so it swings around it. With
                // the centre at (1,0), the origin at (0,0) and a quarter turn, the origin moves to
                // (1,-1).
                b.pos = b.center + rot(ca, sa, b.pos0 - b.center0);
            }

            // ---- bin the particles by hashed cell and gather them in that order,
            // so that neighbours sit close together in memory
            m.bucketStart.assign(std::size_t(m.mask) + 2, 0);
            for (std::size_t a = 0; a < n; ++a) {
                Vec2 p = pos_[m.active[a]];
                m.cx[a] = int(std::floor(p.x / h));
                m.cy[a] = int(std::floor(p.y / h));
                m.bucketOf[a] = hashCell(m.cx[a], m.cy[a], m.mask);
                ++m.bucketStart[m.bucketOf[a] + 1];
            }
            for (std::size_t b = 1; b < m.bucketStart.size(); ++b) m.bucketStart[b] += m.bucketStart[b - 1];
            m.cursor.assign(m.bucketStart.begin(), m.bucketStart.end() - 1);
            for (std::uint32_t a = 0; a < n; ++a) {
                // From here on a particle is known by its place e in cell order, and sorted[e]
                // leads back to its slot.
                std::uint32_t e = m.cursor[m.bucketOf[a]]++;
                std::uint32_t i = m.active[a];
                m.sorted[e] = i;
                m.P[e] = pos_[i];
                m.V[e] = vel_[i];
                m.ecx[e] = m.cx[a];
                m.ecy[e] = m.cy[a];
                m.visc[e] = stateParams[int(state_[i])].viscosity;
            }

            m.pairs.clear();
            for (std::uint32_t a = 0; a < n; ++a) {
                Vec2 pa = m.P[a];
                int ax = m.ecx[a], ay = m.ecy[a];
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int x = ax + dx, y = ay + dy;
                        std::uint32_t b = hashCell(x, y, m.mask);
                        // Starting after a finds each pair once, from its lower member, and leaves
                        // out the particle itself. Cells are as wide as the kernel, so the 3 by 3
                        // block holds every neighbour in reach.
                        std::uint32_t e0 = std::max(m.bucketStart[b], a + 1), e1 = m.bucketStart[b + 1];
                        for (std::uint32_t o = e0; o < e1; ++o) {
                            // Two of the nine cells may hash to one bucket. Without this test
                            // their pairs would be taken twice.
                            if (m.ecx[o] != x || m.ecy[o] != y) continue;
                            Vec2 d = m.P[o] - pa;
                            float r2 = dot(d, d);
                            if (r2 >= h2) continue;
                            float r = std::sqrt(r2);
                            Vec2 u;
                            if (r > 1e-6f) {
                                u = d / r;
                            } else {
                                // Two particles on one spot: part them along a direction of their own.
                                float ang = float(m.sorted[a] * 7 + m.sorted[o] * 13);
                                // The angle comes from the slot numbers, so the same situation
                                // parts the same way each time.
                                u = {std::cos(ang), std::sin(ang)};
                            }
                            m.pairs.push_back({a, o, 1 - r / h, u});
                        }
                    }
            }
            stats_.pairs = std::max(stats_.pairs, int(m.pairs.size()));

            // ---- viscosity on approaching pairs, then gravity and forces
            for (const auto& pr : m.pairs) {
                float approach = dot(m.V[pr.a] - m.V[pr.b], pr.u);
                if (approach <= 0) continue;
                float visc = 0.5f * (m.visc[pr.a] + m.visc[pr.b]);
                // Equal and opposite, so the sum of the two velocities stays the same. With w =
                // 0.5, a viscosity of 0.08 and an approach of 2, each particle changes by 0.04.
                Vec2 imp = pr.u * (pr.w * visc * approach * 0.5f);
                m.V[pr.a] -= imp;
                m.V[pr.b] += imp;
            }
            Vec2 g = world_.physics().gravity;
            const float vcap2 = settings.maxSpeed * settings.maxSpeed;
            for (std::uint32_t e = 0; e < n; ++e) {
                std::uint32_t i = m.sorted[e];
                const ParticleStateParams& sp = stateParams[int(state_[i])];
                Vec2 v = m.V[e] + (g * sp.gravityScale + force_[i]) * hdt;
                // Stops at 0, so that a strong drag halts the particle and does not turn it round.
                if (sp.drag > 0) v = v * std::max(0.0f, 1 - sp.drag * hdt);
                float sp2 = dot(v, v);
                if (sp2 > vcap2) v = v * (settings.maxSpeed / std::sqrt(sp2));
                m.V[e] = v;
                m.prevP[e] = m.P[e];
                // A provisional move. The velocity is worked out again below from the distance
                // really covered, and so takes in the relaxation.
                m.P[e] += v * hdt;
            }

            // ---- double density relaxation
            for (std::uint32_t e = 0; e < n; ++e) m.rho[e] = m.nrho[e] = 0;
            for (auto& pr : m.pairs) {
                Vec2 d = m.P[pr.b] - m.P[pr.a];
                float r2 = dot(d, d);
                // The pair list dates from before the move. Pairs that have drifted apart stay in
                // it with weight 0 and are skipped later.
                if (r2 >= h2) {
                    pr.w = 0;
                    continue;
                }
                float r = std::sqrt(r2);
                float w = 1 - r / h;
                if (r > 1e-6f) pr.u = d / r;
                pr.w = w;
                float w2 = w * w, w3 = w2 * w;
                // Two sums per particle: w² for the density and the steeper w³ for the near
                // repulsion. At half the kernel width they are 0.25 and 0.125.
                m.rho[pr.a] += w2;
                m.rho[pr.b] += w2;
                m.nrho[pr.a] += w3;
                m.nrho[pr.b] += w3;
            }
            for (std::uint32_t e = 0; e < n; ++e) {
                float p = settings.stiffness * (m.rho[e] - settings.restDensity);
                // Below the rest density the pressure is negative and pulls particles together.
                // Cohesion scales only that pull, so a state with cohesion 0 is never drawn
                // together by this term.
                if (p < 0) p *= stateParams[int(state_[m.sorted[e]])].cohesion;
                m.rho[e] = p;  // now the pressure
                m.nrho[e] *= settings.nearStiffness;
                m.disp[e] = {};
            }
            const float maxPush = 0.06f * h;
            for (const auto& pr : m.pairs) {
                if (pr.w <= 0) continue;
                float w = pr.w;
                // The averages of both particles' pressures make the push the same seen from
                // either side. Each one takes half of it, in opposite directions.
                float push = (0.5f * (m.rho[pr.a] + m.rho[pr.b]) * w + 0.5f * (m.nrho[pr.a] + m.nrho[pr.b]) * w * w) * h;
                // Limits the jolt from crowded particles. With a kernel of 0.2 the cap is 0.012,
                // so one pair moves each particle by at most 0.006.
                push = std::clamp(push, -maxPush, maxPush);
                Vec2 D = pr.u * (push * 0.5f);
                m.disp[pr.a] -= D;
                m.disp[pr.b] += D;
            }
            for (std::uint32_t e = 0; e < n; ++e) m.P[e] += m.disp[e];

            // ---- solid shapes: push out, settle the velocity, and pay the body
            for (std::uint32_t e = 0; e < n; ++e) {
                std::uint32_t i = m.sorted[e];
                Vec2 p = m.P[e];
                // Taken before any contact, and compared with the velocity after it to find what
                // the body receives.
                Vec2 vpre = (p - m.prevP[e]) / hdt;
                Vec2 vnew = vpre;
                bool hit = false;
                if (!m.shapes.empty()) {
                    // Looking up the centre's cell is enough, because the shapes were binned with
                    // the largest particle radius added.
                    int x = int(std::floor(p.x / h)), y = int(std::floor(p.y / h));
                    std::uint32_t b = hashCell(x, y, m.shapeMask);
                    float pr = radius_[i];
                    for (std::uint32_t q = m.shapeBucketStart[b]; q < m.shapeBucketStart[b + 1]; ++q) {
                        const Impl::ShapeCell& sc = m.shapeCells[m.shapeEntries[q]];
                        if (sc.x != x || sc.y != y) continue;
                        const Impl::Shape& s = m.shapes[sc.shape];
                        Impl::Body& body = m.bodies[std::size_t(s.body)];
                        Vec2 normal;
                        float depth = 0;
                        if (!Impl::contact(s, body, p, m.prevP[e], pr, normal, depth)) continue;
                        Vec2 wn = rot(body.c, body.s, normal);
                        // p is corrected in place, so the next shape in the cell tests the
                        // particle where this one left it.
                        p += wn * depth;
                        // Velocity of the body where the particle touches it.
                        Vec2 rel = p - body.center;
                        // Linear velocity plus the turn: at an offset of (0.5, 0) a spin of 2 adds
                        // (0, 1).
                        Vec2 vb = body.vel + Vec2{-rel.y, rel.x} * body.omega;
                        Vec2 vr = vnew - vb;
                        float vn = dot(vr, wn);
                        // Only motion into the surface is changed. A particle already leaving
                        // keeps its velocity, even though its position was corrected.
                        if (vn < 0) {
                            Vec2 vt = vr - wn * vn;
                            float fr = std::clamp(settings.friction * (0.5f + s.friction), 0.0f, 1.0f);
                            // vn is negative here, so the last term points outwards: vn = -3 with
                            // a bounce of 0.1 leaves 0.3 away from the surface. Friction takes its
                            // share of the sliding part only, relative to the moving body.
                            vnew = vb + vt * (1 - fr) - wn * (vn * settings.bounce);
                        }
                        if (!m.touchNow[i]) m.touchNow[i] = s.col;
                        hit = true;
                        if (body.dynamic) {
                            float mass = settings.density * 4 * pr * pr;
                            Vec2 J = (vpre - vnew) * mass;  // what the particle gave the body
                            body.impulse += J;
                            // The turning share of the push, about the centre of mass. Both parts
                            // wait until the sub-steps are over, as the body's motion is taken as
                            // fixed during them.
                            body.angular += cross(p - body.center, J);
                        }
                    }
                }
                if (hit) ++stats_.contacts;
                pos_[i] = p;
                prev_[i] = m.prevP[e];
                vel_[i] = vnew;
            }
        }

        // ---- forces were for this step; the bodies get what the water did to them
        for (std::uint32_t i : m.active) force_[i] = {};
        for (Impl::Body& b : m.bodies) {
            if (!b.dynamic || (b.impulse.x == 0 && b.impulse.y == 0 && b.angular == 0)) continue;
            // The flag wakes a sleeping body, which would otherwise ignore the impulse.
            b.body->ApplyLinearImpulseToCenter({b.impulse.x, b.impulse.y}, true);
            b.body->ApplyAngularImpulse(b.angular, true);
        }

        // ---- contact notices, then fallen particles
        m.notices.clear();
        for (std::uint32_t a = 0; a < n; ++a) {
            std::uint32_t i = m.active[a];
            Collider2D* now = m.touchNow[i];
            // Sent only when the first shape touched differs from that of the step before. A drop
            // resting on one floor gives a single notice, and a step without contact lets the same
            // floor give another.
            if (now && now != touching_[i]) m.notices.push_back({i, slots_[i].generation, Ref<Collider2D>(now)});
            touching_[i] = now;
        }
        // Runs after the notices are gathered. The kill changes the generation, so the notices of
        // a fallen particle are dropped on delivery.
        for (std::uint32_t i : m.active)
            if (slots_[i].live && pos_[i].y < settings.killBelow) kill(i);
    } else {
        // Old notices must not go out again. Delivery still follows, so step listeners run with no
        // particles too and can see a count drop to 0.
        m.notices.clear();
    }

    deliver();
}

// Runs the callbacks in a fixed order: for each notice the contact listeners and then the
// receivers on the objects, and after all notices the step listeners. Callbacks may destroy
// particles or colliders, so both are checked again before each call.
void LiquidWorld::deliver() {
    Impl& m = *impl_;
    m.delivering = true;
    for (const Impl::Notice& no : m.notices) {
        LiquidDrop drop{this, no.slot, no.generation};
        for (std::size_t k = 0; k < m.contactListeners.size(); ++k) {
            Collider2D* other = no.other.get();
            if (!other || !drop.alive()) break;
            if (!m.isRemoved(m.contactListeners[k].first)) {
                auto& fn = m.contactListeners[k].second;
                // A std::exception is logged and the remaining listeners still get their turn.
                try {
                    fn(drop, *other);
                } catch (const std::exception& e) {
                    Log::error(std::string("liquid contact notice: ") + e.what());
                }
            }
        }
        // Receivers on the shape's object, then on its body's object.
        Collider2D* other = no.other.get();
        if (!other || !drop.alive()) continue;
        GameObject* own = other->gameObject();
        Rigidbody2D* rb = other->attachedRigidbody();
        GameObject* bodyObj = rb ? rb->gameObject() : nullptr;
        // The second entry is empty when the collider sits on the body's own object, so that its
        // receivers are not told twice.
        Ref<GameObject> owners[2] = {Ref<GameObject>(own), Ref<GameObject>(bodyObj == own ? nullptr : bodyObj)};
        for (const Ref<GameObject>& owner : owners) {
            // By index, re-checked each time: a receiver may add components or destroy things.
            for (std::size_t k = 0; owner && k < owner->components().size(); ++k) {
                Component* c = owner->components()[k].get();
                auto* r = dynamic_cast<LiquidContactReceiver*>(c);
                if (!r || !c->alive() || !c->isActiveAndEnabled()) continue;
                Collider2D* still = no.other.get();
                if (!still || !drop.alive()) break;
                world_.guard(c, "onParticleContact", [&] { r->onParticleContact(drop, *still); });
            }
        }
    }
    for (std::size_t k = 0; k < m.stepListeners.size(); ++k)
        if (!m.isRemoved(m.stepListeners[k].first)) {
            auto& fn = m.stepListeners[k].second;
            try {
                fn();
            } catch (const std::exception& e) {
                Log::error(std::string("liquid step listener: ") + e.what());
            }
        }
    // Must be cleared before the removals below. Otherwise these calls would append to the very
    // list being walked and remove nothing.
    m.delivering = false;
    // Additions come before removals, so a listener both added and removed during the delivery
    // ends up gone.
    for (auto& l : m.addedContact) m.contactListeners.push_back(std::move(l));
    for (auto& l : m.addedStep) m.stepListeners.push_back(std::move(l));
    m.addedContact.clear();
    m.addedStep.clear();
    // The noted id does not say which list it came from. Trying both does no harm, because ids are
    // shared between the lists and never repeat.
    for (int id : m.removed) {
        removeContactListener(id);
        removeStepListener(id);
    }
    m.removed.clear();
}

}  // namespace gr
