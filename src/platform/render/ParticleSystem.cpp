/*
 * Plays a particle effect on a game object: it loads the settings, emits and moves particles, and
 * draws them as textured quads. play() starts the timeline and update() advances it through
 * simulate(), which first moves the living particles and then emits new ones. One main pool holds
 * the effect's own particles, and a further pool for each sub-emitter holds those born from them.
 * emitting_ says that the timeline still produces particles, while playing_ can stay on until the
 * last of them has died. prepare() has to come before draw(), because it resolves the material
 * that draw() uses.
 */
#include "platform/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/render/Light.hpp"
#include "platform/Log.hpp"
#include "platform/render/Material.hpp"
#include "platform/Registry.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/World.hpp"
#include "platform/render/QuadPainter.hpp"

namespace gr {

GR_REGISTER_COMPONENT(ParticleSystem);

namespace {

// Every particle system below (not including) an object, depth first.
void childSystems(GameObject* g, std::vector<ParticleSystem*>& out) {
    for (Transform* c : g->transform().children()) {
        for (ParticleSystem* p : c->gameObject().getComponents<ParticleSystem>()) out.push_back(p);
        childSystems(&c->gameObject(), out);
    }
}

// 0 gives (0, 1) and 90 gives (-1, 0), which is left.
Vec2 dirFromAngle(float deg) {
    float a = deg * kDeg2Rad;
    return {-std::sin(a), std::cos(a)};  // 0° is up, counter-clockwise
}

// Elements 12 to 14 are the shift in a column-major matrix; the rest relies on a default Mat4
// being the identity. integrate() uses it to emit sub-particles at a point without the object's
// turn or scale.
Mat4 translation(Vec3 p) {
    Mat4 m;
    m.m[12] = p.x, m.m[13] = p.y, m.m[14] = p.z;
    return m;
}

}  // namespace

void ParticleSystem::fields(FieldVisitor& v) {
    v("effect", effect);
    v("overrides", overrides);
    v("playOnAwake", playOnAwake);
    v("sortingOrder", sortingOrder);
    v("material", material);
}

// Fills the pool's settings and sprites, leaving its particles alone. The settings are reset first
// because the parser writes only the keys it finds, and again after a failure because it may have
// stopped halfway. False means the pool must not be used.
bool ParticleSystem::loadPool(Pool& pool, const nlohmann::json& j, const std::string& label) {
    std::string who = gameObject()->path();
    std::string err;
    pool.fx = ParticleEffect{};
    if (!parseParticleEffect(j, pool.fx, err)) {
        Log::error("particle system on " + who + " (effect \"" + label + "\"): " + err);
        pool.fx = ParticleEffect{};
        return false;
    }
    pool.sprites.clear();
    // Names that can't be found are left out, so with one of three missing, particles choose among
    // the other two.
    for (const std::string& s : pool.fx.sprites)
        if (Sprite* sp = world().renderer().sprites().get(s, who)) pool.sprites.push_back(sp);
    // Named pictures all missing: nothing is drawn in their place.
    return pool.fx.sprites.empty() || !pool.sprites.empty();
}

bool ParticleSystem::load() {
    // The outcome is kept for this pair of effect and overrides, failures included, so repeated
    // calls neither redo the work nor log the same error again. Changing either value triggers a
    // full reload.
    if (loaded_ && loadedEffect_ == effect && loadedOverrides_ == overrides) return valid_;
    loaded_ = true;
    loadedEffect_ = effect;
    loadedOverrides_ = overrides;
    valid_ = false;
    main_.particles.clear();
    subs_.clear();
    Renderer& r = world().renderer();
    std::string who = gameObject()->path();
    nlohmann::json merged = nlohmann::json::object();
    if (!effect.empty()) {
        const nlohmann::json* base = r.particles().json(effect, who);
        if (!base) {
            fx_ = ParticleEffect{};
            return false;
        }
        // A copy, because the library's JSON is shared by every system that plays this effect.
        merged = *base;
    }
    if (overrides.is_object()) {
        // Merge-patch rules apply: nested objects are merged key by key, lists are replaced whole,
        // and a null removes the key so that its default returns. {"emission": {"rate": 5}}
        // changes the rate and keeps the file's bursts.
        merged.merge_patch(overrides);
    } else if (!overrides.is_null()) {
        Log::error("particle system on " + who + ": \"overrides\" is not an object");
        return false;
    }
    if (!loadPool(main_, merged, effect)) return false;
    for (const ParticleEffect::Sub& sub : fx_.subEmitters) {
        const nlohmann::json* j = r.particles().json(sub.effect, who);
        // A sub-effect that can't be loaded is dropped, and the main effect still plays.
        if (!j) continue;
        Pool p;
        if (!loadPool(p, *j, sub.effect)) continue;
        p.fx.subEmitters.clear();  // one level only
        // The pool carries its own copy of the sub-emitter's options, because skipped entries mean
        // an index into subs_ need not match one into fx_.subEmitters.
        p.sub = sub;
        subs_.push_back(std::move(p));
    }
    valid_ = true;
    return true;
}

// Gives code the live settings to change. Edits last until effect or overrides changes, when
// load() builds them anew. They bypass the parser's checks, so the caller has to keep duration
// above 0.
ParticleEffect& ParticleSystem::settings() {
    load();
    return fx_;
}

int ParticleSystem::totalParticleCount() const {
    int n = int(main_.particles.size());
    for (const Pool& p : subs_) n += int(p.particles.size());
    return n;
}

bool ParticleSystem::anyAlive() const { return totalParticleCount() > 0; }

void ParticleSystem::onEnable() {
    world().renderer().addDrawable(this);
    if (playOnAwake) play(false);
}

void ParticleSystem::onDisable() {
    world().renderer().removeDrawable(this);
    playing_ = emitting_ = false;
    main_.particles.clear();
    for (Pool& p : subs_) p.particles.clear();
}

// Does nothing when the system is already emitting with unchanged settings, so repeated calls
// don't restart it. Once emission has ended, the timeline starts again and particles still in
// flight are kept.
void ParticleSystem::play(bool withChildren) {
    if (withChildren) {
        std::vector<ParticleSystem*> kids;
        childSystems(gameObject(), kids);
        // childSystems has already gathered every level below, so the children are called with
        // false; true would reach the deeper ones several times.
        for (ParticleSystem* k : kids) k->play(false);
    }
    // New settings since the last play start over with them.
    bool changed = !loaded_ || loadedEffect_ != effect || loadedOverrides_ != overrides;
    // The comparison above has to come first, because load() records the new effect and overrides
    // and would hide the change.
    if (!load()) return;
    if (playing_ && emitting_ && !changed) return;
    playing_ = emitting_ = true;
    time_ = 0;
    emitCarry_ = 0;
    delay_ = fx_.startDelay.pick(world().renderer().effectsRandom());
    // Runs one whole cycle at once in steps of 1/30 s, about 60 of them for a duration of 2. With
    // a start delay left it is skipped, since the delay would use up part of that cycle.
    if (fx_.prewarm && fx_.looping && delay_ <= 0) {
        const float step = 1.0f / 30.0f;
        for (float t = 0; t < fx_.duration; t += step) simulate(step);
    }
}

// Ends emission but lets living particles finish unless clearParticles is set. playing_ then stays
// on until simulate() finds none left.
void ParticleSystem::stop(bool withChildren, bool clearParticles) {
    if (withChildren) {
        std::vector<ParticleSystem*> kids;
        childSystems(gameObject(), kids);
        for (ParticleSystem* k : kids) k->stop(false, clearParticles);
    }
    emitting_ = false;
    if (clearParticles) clear(false);
    if (!anyAlive()) playing_ = false;
}

// Removes the particles without ending emission: a system that is still emitting goes on playing
// and fills up again.
void ParticleSystem::clear(bool withChildren) {
    if (withChildren) {
        std::vector<ParticleSystem*> kids;
        childSystems(gameObject(), kids);
        for (ParticleSystem* k : kids) k->clear(false);
    }
    main_.particles.clear();
    for (Pool& p : subs_) p.particles.clear();
    if (!emitting_) playing_ = false;
}

// Works without play(): the timeline stays as it is, and update() keeps moving the particles for
// as long as any live.
void ParticleSystem::emit(int count) {
    if (!load()) return;
    for (int i = 0; i < count; ++i) emitOne();
}

void ParticleSystem::emitOne() {
    const Transform& t = gameObject()->transform();
    // Only the x scale sizes the particles, and fabs keeps a mirrored object, such as one with
    // scale -1, from giving negative sizes.
    emitInto(main_, t.localToWorld(), fx_.worldSpace, std::fabs(t.lossyScale().x), nullptr);
}

// Adds one particle, or none when the pool is full or the drawn lifetime is not above 0. m leads
// from the emitter's axes to the world and is used only for world-space particles; others stay in
// the emitter's axes and are transformed when drawn.
void ParticleSystem::emitInto(Pool& pool, const Mat4& m, bool worldSpace, float scale, const Color* inherit) {
    const ParticleEffect& fx = pool.fx;
    if (int(pool.particles.size()) >= fx.maxParticles) return;
    Random& rnd = world().renderer().effectsRandom();
    Particle p;
    p.life = fx.lifetime.pick(rnd);
    if (p.life <= 0) return;
    // Position and direction in the emitter's own plane.
    Vec2 pos{}, dir{};
    auto arcAngle = [&] {
        // An arc below 360 is centred on direction: arc 90 with direction 0 gives angles from -45
        // to 45.
        return fx.direction + (fx.arc >= 360 ? rnd.range(0.0f, 360.0f) : rnd.range(-fx.arc * 0.5f, fx.arc * 0.5f));
    };
    switch (fx.shape) {
    case EmitShape::Point:
        dir = dirFromAngle(arcAngle());
        break;
    case EmitShape::Circle: {
        // The square root spreads particles evenly over the disc's area. A random value of 0.25
        // gives half the radius, so a quarter of them fall in the inner quarter of the area;
        // without it they would crowd the centre.
        float r = fx.fromEdge ? fx.radius : fx.radius * std::sqrt(rnd.value());
        dir = dirFromAngle(arcAngle());
        pos = dir * r;
        break;
    }
    case EmitShape::Cone: {
        // side is the axis turned 90° clockwise: for an axis pointing up, (0, 1), it is (1, 0).
        Vec2 axis = dirFromAngle(fx.direction), side{axis.y, -axis.x};
        float k = rnd.range(-1.0f, 1.0f);
        pos = side * (k * fx.radius);
        // From the apex through the point of the base; a point source spreads at random.
        float spread = fx.radius > 0 ? -k * fx.angle : rnd.range(-fx.angle, fx.angle);
        // Angles grow counter-clockwise, so a start on the right side needs a negative spread.
        // With k = 1 and angle 25 the particle leaves the right end of the base tilted 25° to the
        // right, away from the axis.
        dir = dirFromAngle(fx.direction + spread);
        break;
    }
    case EmitShape::Box: {
        Vec2 axis = dirFromAngle(fx.direction), side{axis.y, -axis.x};
        // The box is centred on the emitter and turns with direction: boxSize.x lies across the
        // axis and boxSize.y along it.
        pos = side * (rnd.range(-0.5f, 0.5f) * fx.boxSize.x) + axis * (rnd.range(-0.5f, 0.5f) * fx.boxSize.y);
        dir = axis;
        break;
    }
    }
    // Replaces the heading only; the start position still comes from the shape.
    if (fx.randomDirection) dir = dirFromAngle(rnd.range(0.0f, 360.0f));
    // Comes after the start position is set, so only the heading turns. For a circle, a particle
    // above the centre heading (0, 1) with turn 90 heads (-1, 0), along the rim.
    if (fx.turn != 0) {
        float c = std::cos(fx.turn * kDeg2Rad), s = std::sin(fx.turn * kDeg2Rad);
        dir = {dir.x * c - dir.y * s, dir.x * s + dir.y * c};
    }
    pos += fx.offset;
    float speed = fx.speed.pick(rnd);
    p.size = fx.size.pick(rnd);
    if (worldSpace) {
        p.position = m.point({pos.x, pos.y, 0});
        // Normalising removes the object's scale from the direction, so speed stays in world units
        // whatever that scale is.
        p.velocity = m.vector({dir.x, dir.y, 0}).normalized() * speed;
        p.size *= scale;
    } else {
        p.position = {pos.x, pos.y, 0};
        p.velocity = Vec3{dir.x, dir.y, 0} * speed;
    }
    p.rotation = fx.rotation.pick(rnd);
    p.angularVelocity = fx.angularVelocity.pick(rnd);
    // Between blends only the first and last entries of the list, while Pick takes one entry
    // unmixed.
    const auto& cs = fx.startColors;
    if (cs.empty()) p.color = {1, 1, 1, 1};
    else if (fx.startColorMode == StartColorMode::Pick) p.color = cs[std::size_t(rnd.range(0, int(cs.size()) - 1))];
    else p.color = Color::lerp(cs.front(), cs.back(), rnd.value());
    // A white sub-particle takes on the parent's birth colour, and any other is tinted by it. The
    // parent's colorOverLife is not included.
    if (inherit) p.color = p.color * *inherit;
    p.sprite = pool.sprites.size() > 1 ? rnd.range(0, int(pool.sprites.size()) - 1) : 0;
    // A random phase keeps particles born together from swaying and flickering in step.
    p.phase = rnd.range(0.0f, 2 * kPi);
    pool.particles.push_back(p);
}

// Emits what falls in [t0, t1), in seconds since the cycle began. Leaving t1 out means that a
// burst on the border of two spans fires once, in the second; a burst timed at the full duration
// doesn't fire.
void ParticleSystem::emitSpan(float t0, float t1) {
    if (t1 <= t0) return;
    Random& rnd = world().renderer().effectsRandom();
    for (const Burst& b : fx_.bursts)
        for (int k = 0; k < std::max(b.cycles, 1); ++k) {
            // time 0, cycles 3 and interval 0.1 give bursts at 0, 0.1 and 0.2.
            float tb = b.time + float(k) * b.interval;
            if (tb >= t0 && tb < t1) {
                int n = int(std::lround(b.count.pick(rnd)));
                for (int i = 0; i < n; ++i) emitOne();
            }
        }
    if (fx_.rate > 0) {
        // Keeps the fraction of a particle between frames: rate 50 over 0.03 s is 1.5, so one is
        // emitted now and 0.5 carries over.
        emitCarry_ += fx_.rate * (t1 - t0);
        while (emitCarry_ >= 1.0f) {
            emitCarry_ -= 1.0f;
            emitOne();
        }
    }
}

// Ages and moves a pool, lets dying or travelling particles feed the sub-emitters, and only then
// removes the dead. Gravity acts in the space the pool lives in, so for a local-space effect it
// turns with the object.
void ParticleSystem::integrate(Pool& pool, float dt, bool spawnSubs) {
    const ParticleEffect& fx = pool.fx;
    const Mat4& m = gameObject()->transform().localToWorld();
    for (Particle& p : pool.particles) {
        p.age += dt;
        float t = p.life > 0 ? std::min(p.age / p.life, 1.0f) : 1.0f;
        // speedOverLife scales only this step's movement and not the stored velocity; otherwise
        // its factor would compound frame after frame.
        p.position += p.velocity * (fx.speedOverLife.at(t) * dt);
        p.velocity += Vec3{fx.gravity.x, fx.gravity.y, 0} * dt;
        // Drag 2 over 0.1 s leaves 0.8 of the speed. The floor at 0 keeps a long frame from
        // reversing the motion.
        if (fx.drag > 0) p.velocity *= std::max(0.0f, 1.0f - fx.drag * dt);
        p.rotation += p.angularVelocity * dt;
    }
    if (!spawnSubs || subs_.empty()) {
        std::erase_if(pool.particles, [](const Particle& p) { return p.age >= p.life; });
        return;
    }
    // Sub-emitters: trails along the way, bursts where a particle dies.
    Random& rnd = world().renderer().effectsRandom();
    for (Particle& p : pool.particles) {
        // Sub-particles live in world space, so the position of a local-space parent is converted
        // first.
        Vec3 at = fx.worldSpace ? p.position : m.point(p.position);
        bool dying = p.age >= p.life;
        for (std::size_t k = 0; k < subs_.size(); ++k) {
            Pool& sub = subs_[k];
            // Points into the pool being walked, which stays valid because emitInto adds only to
            // the sub-emitter's pool.
            const Color* inherit = sub.sub.inheritColor ? &p.color : nullptr;
            int n = 0;
            if (sub.sub.onDeath) {
                if (dying) n = int(std::lround(sub.sub.count.pick(rnd)));
            } else if (!dying) {
                // Each sub-emitter has its own remainder on the particle. Rate 20 at 0.02 s adds
                // 0.4 a frame, so the third frame reaches 1.2, emits one and keeps 0.2.
                float& carry = p.trailCarry[std::min<std::size_t>(k, 2)];
                carry += sub.sub.rate * dt;
                n = int(carry);
                carry -= float(n);
            }
            for (int i = 0; i < n; ++i) emitInto(sub, translation(at), true, 1.0f, inherit);
        }
    }
    std::erase_if(pool.particles, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    // Existing particles move first; those born this frame start where they are emitted.
    for (Pool& p : subs_) integrate(p, dt, false);
    // The main pool goes after the sub pools, so that sub-particles it spawns now are not also
    // moved in this same step.
    integrate(main_, dt, true);

    if (playing_ && emitting_) {
        float left = dt;
        if (delay_ > 0) {
            delay_ -= left;
            // The part of the frame beyond the delay still emits: a remaining delay of 0.1 in a
            // 0.25 s frame leaves 0.15.
            left = delay_ < 0 ? -delay_ : 0;
            if (delay_ < 0) delay_ = 0;
        }
        while (left > 0 && emitting_) {
            // Cuts the frame at the end of the cycle. At time 0.4 of a 0.5 s loop, a 0.25 s frame
            // covers 0.4 to 0.5 and then 0 to 0.15 of the next round.
            float step = std::min(left, fx_.duration - time_);
            emitSpan(time_, time_ + step);
            time_ += step;
            left -= step;
            // The small tolerance ends the cycle when rounding leaves time_ just short of
            // duration.
            if (time_ >= fx_.duration - 1e-6f) {
                if (fx_.looping) time_ = 0;
                else emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && !anyAlive()) playing_ = false;
}

void ParticleSystem::update() {
    if (!playing_ && !anyAlive()) return;
    float dt = fx_.unscaledTime ? world().time.unscaledDeltaTime() : world().time.deltaTime();
    // After a stall the effect moves on by at most a quarter of a second instead of emitting and
    // moving everything at once.
    simulate(std::min(dt, 0.25f));
}

bool ParticleSystem::prepare(const DrawContext& ctx) {
    if (!valid_ || !ctx.view->hasCamera || !anyAlive()) return false;
    // The material is looked up only when its name changes, not every frame.
    if (!materialResolved_ || materialName_ != material.name) {
        materialName_ = material.name;
        material_ = world().renderer().materials().get(material.name, gameObject()->path());
        materialResolved_ = true;
    }
    depth_ = gameObject()->transform().position().z;
    return true;
}

void ParticleSystem::draw(DrawContext& ctx) {
    if (!ctx.raster || !material_) return;
    // Sub-particles are drawn first, so the main ones lie over them.
    for (Pool& p : subs_) drawPool(ctx, p, true);
    drawPool(ctx, main_, fx_.worldSpace);
}

void ParticleSystem::drawPool(DrawContext& ctx, Pool& pool, bool worldSpace) {
    const ParticleEffect& fx = pool.fx;
    const FrameView& view = *ctx.view;
    const Transform& t = gameObject()->transform();
    const Mat4& m = t.localToWorld();
    // World-space particles took on the object's scale at birth; local ones get it here, so they
    // follow later scale changes.
    float localScale = worldSpace ? 1.0f : std::fabs(t.lossyScale().x);
    Color matColor = material_->color();
    BlendMode blend =
        fx.blend == BlendMode::Additive || material_->blend == BlendMode::Additive ? BlendMode::Additive : BlendMode::Alpha;
    RasterOptions opt{blend, material_->greyscale};
    bool lit = material_->lit() && ctx.lights;
    for (const Particle& p : pool.particles) {
        float life = p.life > 0 ? std::min(p.age / p.life, 1.0f) : 1.0f;
        Vec3 centre = worldSpace ? p.position : m.point(p.position);
        Vec3 vel = worldSpace ? p.velocity : m.vector(p.velocity);
        if (fx.wobble != 0) {
            // Sideways to the motion (or along x when still).
            Vec2 v = vel.xy().normalized();
            Vec2 side = v.sqrMagnitude() > 0 ? Vec2{-v.y, v.x} : Vec2{1, 0};
            // The sway shifts only the drawn centre, not the stored position, so it never adds up
            // over time.
            float w = fx.wobble * std::sin(p.phase + p.age * fx.wobbleFrequency * 2 * kPi);
            centre += Vec3{side.x * w, side.y * w, 0};
        }
        float size = p.size * localScale * fx.sizeOverLife.at(life);
        if (size <= 0) continue;
        Color c = p.color * fx.colorOverLife.at(life) * matColor;
        // Alpha swings between 0.1 and 1 times its value, so a twinkling particle never fades out
        // completely.
        if (fx.twinkle > 0) c.a *= 0.55f + 0.45f * std::sin(p.phase + p.age * fx.twinkle * 2 * kPi);
        if (c.a <= 0.002f) continue;
        if (lit) {
            Color l = ctx.lights->at(centre, material_->ambient);
            // Light affects colour but not alpha: a particle in the dark turns dark, not
            // transparent.
            c = c * Color{l.r, l.g, l.b, 1};
        }
        // The picture, its aspect, and the particle's size on screen.
        Sprite* sp = pool.sprites.empty() ? nullptr : pool.sprites[std::size_t(p.sprite) % pool.sprites.size()];
        float aspect = sp ? sp->nativeSize().x / std::max(sp->nativeSize().y, 1.0f) : 1.0f;
        float hw = size * 0.5f, hh = size * 0.5f;
        // size is the longer side: a picture twice as wide as high with size 1 gets half-extents
        // 0.5 and 0.25.
        if (aspect >= 1) hh /= aspect;
        else hw *= aspect;
        float rot = p.rotation;
        float speed = vel.xy().magnitude();
        if (fx.alignToVelocity && speed > 1e-4f) {
            // atan2 measures from the x axis while the picture's own direction is up, hence the
            // 90° taken off. Motion to the right gives -90, a quarter turn clockwise. The
            // particle's own rotation is ignored here.
            rot = std::atan2(vel.y, vel.x) * kRad2Deg - 90.0f;
            hh *= 1.0f + fx.stretch * speed;
        }
        Vec2 sc = view.toScreen(centre);
        float pw = hw * view.ppu, ph = hh * view.ppu;
        // A turned quad's corner is at most 1.42 times the longer half-side from its centre, so
        // 1.5 never drops one that is partly visible.
        float reach = std::max(pw, ph) * 1.5f;
        if (sc.x + reach < 0 || sc.y + reach < 0 || sc.x - reach > float(view.width) || sc.y - reach > float(view.height))
            continue;
        int side = int(std::ceil(std::max(pw, ph) * 2));
        const SoftImage* img;
        if (sp) {
            // Power-of-two sizes: particles that shrink and grow share a few rasterisations.
            int s2 = 8;
            while (s2 < side && s2 < 1024) s2 *= 2;
            // Scales the longer side to s2: a 64 by 32 sprite needed at 20 pixels is rasterised at
            // 32 by 16.
            float k = float(s2) / std::max(sp->nativeSize().x, sp->nativeSize().y);
            img = sp->image(std::max(1, int(std::lround(sp->nativeSize().x * k))),
                            std::max(1, int(std::lround(sp->nativeSize().y * k))));
        } else {
            img = builtinParticleImage(fx.texture, side);
        }
        if (!img) continue;
        float a = rot * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
        // Screen y points down: the world's counter-clockwise turn is clockwise here.
        Vec2 right{cs * pw, -sn * pw}, up{-sn * ph, -cs * ph};
        // Three corners define the quad: bottom left, bottom right and top left. v is 1 along the
        // bottom edge and 0 along the top.
        RasterVertex v0, v1, v3;
        v0.x = sc.x - right.x - up.x, v0.y = sc.y - right.y - up.y, v0.u = 0, v0.v = 1;
        v1.x = sc.x + right.x - up.x, v1.y = sc.y + right.y - up.y, v1.u = 1, v1.v = 1;
        v3.x = sc.x - right.x + up.x, v3.y = sc.y - right.y + up.y, v3.u = 0, v3.v = 0;
        // Small particles gain nothing from filtering.
        opt.filter = side >= 28;
        ctx.raster->quad(img, v0, v1, v3, rasterColor(c), opt);
    }
}

}  // namespace gr
