/*
 * Builds tweens as a pair of closures in a shared TweenCore: begin captures the start value and
 * apply writes the value for an eased progress e. The factories check their object or world, fill
 * a core and pass it to launch(), which registers it with the world's Tweens and returns a handle.
 * The handle holds the core weakly, so its settings and queries do nothing once the core is gone.
 * Settings are chained after registration, so closures that depend on them read them from the core
 * when they run.
 */
#include "platform/tween/Tween.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/World.hpp"
#include "platform/tween/Tweens.hpp"

namespace gr {

using detail::TweenCore;
using detail::TweenKind;

namespace {

Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// Registers a tween and, for a duration of 0, applies its end at once.
Tween launch(World& world, std::shared_ptr<TweenCore> core, float duration) {
    // A negative duration counts as 0.
    core->duration = std::max(0.0f, duration);
    Tweens::of(world).add(core);
    if (core->duration <= 0) {
        core->started = true;
        // begin must run before apply, which uses the start value it stores. With duration 0 both
        // run inside the factory call, before any chained setting.
        core->begin(*core);
        core->apply(*core, 1);
        // Lets delay() recognise a tween whose end is already on the object and take it back.
        core->appliedAtOnce = true;
    }
    return Tween(std::move(core));
}

// A tween on an object's transform: `from` is read by `read` when it starts and
// `write` applies the interpolation to `to`.
template <class V, class Read, class Write>
Tween transformTween(GameObject* obj, const char* what, V to, float duration, Read read, Write write,
                     TweenKind kind = TweenKind::Property) {
    // The empty handle returned here has no core, so chained settings on it are harmless no-ops.
    if (!obj || !obj->alive()) {
        Log::error(std::string("Tween.") + what + ": no object to tween");
        return {};
    }
    auto core = std::make_shared<TweenCore>();
    core->kind = kind;
    core->target.reset(obj);
    Ref<GameObject> ref(obj);
    // begin and apply are separate closures, so the start value lives on the heap where both can
    // reach it.
    auto from = std::make_shared<V>();
    // The closures get the core as an argument. Capturing its shared_ptr instead would make the
    // core own itself and never be freed.
    core->begin = [ref, from, read](TweenCore&) { *from = read(ref->transform()); };
    core->apply = [ref, from, to, write](TweenCore&, float e) { write(ref->transform(), *from, to, e); };
    return launch(obj->world(), std::move(core), duration);
}

World* worldOf(const Object* owner) {
    // An owner's own world comes first. A null owner, or a component without a game object, falls
    // back to the current world.
    if (auto* g = dynamic_cast<const GameObject*>(owner)) return &g->world();
    if (auto* c = dynamic_cast<const Component*>(owner); c && c->gameObject()) return &c->gameObject()->world();
    return World::current();
}

Tween valueTween(const Object* owner, std::function<void(TweenCore&)> begin,
                 std::function<void(TweenCore&, float)> apply, float duration) {
    World* world = worldOf(owner);
    if (!world) {
        Log::error("Tween.value: no world is running");
        return {};
    }
    auto core = std::make_shared<TweenCore>();
    if (owner) core->owner.reset(owner);
    core->begin = std::move(begin);
    core->apply = std::move(apply);
    return launch(*world, std::move(core), duration);
}

// Side view: the object's x axis points along the way it goes; going left it is
// turned about y instead of rolled over, so a sprite never swims upside down.
Quat sideViewFacing(Vec2 dir) {
    const float angle = std::atan2(dir.y, dir.x) * kRad2Deg;
    // Up and to the left, (-1, 1), has angle 135 and becomes euler(0, 180, 45). Straight up has x
    // = 0 and takes the first form with 90.
    return dir.x >= 0 ? Quat::euler({0, 0, angle}) : Quat::euler({0, 180, 180 - angle});
}

}  // namespace

Tween::Tween(std::shared_ptr<TweenCore> core) : core_(core) {}

// ------------------------------------------------------------------ transforms

Tween Tween::move(GameObject* obj, Vec3 to, float duration) {
    return transformTween(
        obj, "move", to, duration, [](Transform& t) { return t.position(); },
        [](Transform& t, Vec3 a, Vec3 b, float e) { t.setPosition(lerpUnclamped(a, b, e)); });
}

namespace {
// One world axis of an object's position (float Vec3::* picks x or y).
Tween moveAxis(GameObject* obj, const char* name, float Vec3::*axis, float to, float duration) {
    return transformTween(
        obj, name, to, duration, [axis](Transform& t) { return t.position().*axis; },
        [axis](Transform& t, float a, float b, float e) {
            // Reads the position anew on each step and changes one axis, so moveX and moveY can
            // run together on one object.
            Vec3 p = t.position();
            p.*axis = a + (b - a) * e;
            t.setPosition(p);
        });
}
}  // namespace

Tween Tween::moveX(GameObject* obj, float x, float duration) { return moveAxis(obj, "moveX", &Vec3::x, x, duration); }
Tween Tween::moveY(GameObject* obj, float y, float duration) { return moveAxis(obj, "moveY", &Vec3::y, y, duration); }

Tween Tween::moveLocal(GameObject* obj, Vec3 to, float duration) {
    return transformTween(
        obj, "moveLocal", to, duration, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, Vec3 a, Vec3 b, float e) { t.setLocalPosition(lerpUnclamped(a, b, e)); });
}

Tween Tween::scale(GameObject* obj, Vec3 to, float duration) {
    return transformTween(
        obj, "scale", to, duration, [](Transform& t) { return t.localScale(); },
        [](Transform& t, Vec3 a, Vec3 b, float e) { t.setLocalScale(lerpUnclamped(a, b, e)); });
}

Tween Tween::scale(GameObject* obj, float to, float duration) { return scale(obj, Vec3{to, to, to}, duration); }

Tween Tween::rotate(GameObject* obj, Vec3 eulerDegrees, float duration) {
    // The target becomes a quaternion, which doesn't count whole turns: 360 degrees is the same
    // orientation as 0.
    return transformTween(
        obj, "rotate", Quat::euler(eulerDegrees), duration, [](Transform& t) { return t.localRotation(); },
        [](Transform& t, Quat a, Quat b, float e) { t.setLocalRotation(Quat::slerp(a, b, e)); });
}

// The running punch is completed before the new one is launched. Otherwise begin could take a
// half-punched scale as the base, and the object would keep it at the end.
Tween Tween::punchScale(GameObject* obj, Vec3 amount, float duration, int vibrato, float elasticity) {
    // Only a running punch is completed; other tweens on the object go on.
    if (obj && obj->alive()) Tweens::of(obj->world()).kill(obj, true, TweenKind::Punch);
    const float swings = float(std::max(vibrato, 2));  // over the whole punch
    const float below = clamp01(elasticity);
    return transformTween(
        obj, "punchScale", amount, duration, [](Transform& t) { return t.localScale(); },
        [swings, below](Transform& t, Vec3 base, Vec3 punch, float e) {
            // Half a sine per swing, under an envelope that dies away linearly.
            float s = std::sin(kPi * swings * e);
            // Only the swings below the base scale are weakened; an elasticity of 0 removes them.
            // With 10 swings and elasticity 0.5, e = 0.15 gives -1 * 0.5 * 0.85 = -0.425 of the
            // punch.
            if (s < 0) s *= below;
            // The envelope is 0 at e = 1, so the scale ends at base and not at base + punch.
            t.setLocalScale(base + punch * (s * (1 - e)));
        },
        TweenKind::Punch);
}

Tween Tween::path(GameObject* obj, std::vector<Vec3> points, float duration, PathType type) {
    if (!obj || !obj->alive()) {
        Log::error("Tween.path: no object to tween");
        return {};
    }
    auto core = std::make_shared<TweenCore>();
    core->kind = TweenKind::Path;
    core->target.reset(obj);
    Ref<GameObject> ref(obj);
    auto path = std::make_shared<TweenPath>();
    // The curve is built here rather than in path() because it needs the object's position at the
    // start and the resolution, which is chained on after creation.
    core->begin = [ref, path, points = std::move(points), type](TweenCore& c) {
        std::vector<Vec3> all;
        all.reserve(points.size() + 1);
        // The current position is the first point, so the caller lists only the points to travel
        // to.
        all.push_back(ref->transform().position());
        all.insert(all.end(), points.begin(), points.end());
        *path = TweenPath(all, type, c.resolution);
    };
    core->apply = [ref, path](TweenCore& c, float e) {
        Transform& t = ref->transform();
        t.setPosition(path->pointAt(e));
        // A negative look-ahead leaves the rotation alone.
        if (c.lookAhead < 0) return;
        // The floor keeps the two sample points apart, since a look-ahead of 0 would give no
        // direction.
        const float ahead = std::max(c.lookAhead, 1e-3f);
        // Holds the sampled stretch inside the path near its end: with ahead = 0.1 and e = 0.95 it
        // looks from 0.9 to 1.
        const float from = std::min(clamp01(e), 1 - ahead);
        const Vec2 dir = (path->pointAt(from + ahead) - path->pointAt(from)).xy();
        // When both samples coincide, the object keeps its last rotation instead of snapping to
        // angle 0. Depth plays no part in the direction.
        if (dir.sqrMagnitude() > 1e-12f) t.setRotation(sideViewFacing(dir));
    };
    return launch(obj->world(), std::move(core), duration);
}

// ------------------------------------------------------------------ values

Tween Tween::value(float from, float to, float duration, std::function<void(float)> setter) {
    return value(nullptr, from, to, duration, std::move(setter));
}

Tween Tween::value(const Object* owner, float from, float to, float duration, std::function<void(float)> setter) {
    return valueTween(
        owner, [](TweenCore&) {},
        [from, to, setter = std::move(setter)](TweenCore&, float e) { setter(from + (to - from) * e); }, duration);
}

Tween Tween::value(const Object* owner, Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter) {
    return valueTween(
        owner, [](TweenCore&) {},
        [from, to, setter = std::move(setter)](TweenCore&, float e) { setter(lerpUnclamped(from, to, e)); }, duration);
}

Tween Tween::to(const Object* owner, std::function<float()> getter, std::function<void(float)> setter, float to,
                float duration) {
    auto from = std::make_shared<float>(0);
    // The getter is read in begin, not when the tween is created. Both functions must be set,
    // because calling an empty std::function throws.
    return valueTween(
        owner, [from, getter = std::move(getter)](TweenCore&) { *from = getter(); },
        [from, to, setter = std::move(setter)](TweenCore&, float e) { setter(*from + (to - *from) * e); }, duration);
}

Tween Tween::fade(const Object* owner, std::function<float()> getAlpha, std::function<void(float)> setAlpha,
                  float alpha, float duration) {
    // Checked here because the clamping lambda below would hide an empty setter until its first
    // call.
    if (!getAlpha || !setAlpha) {
        Log::error("Tween.fade: no sprite to fade");
        return {};
    }
    // Alpha has no meaning outside 0..1, whatever an overshooting ease asks for.
    return to(owner, std::move(getAlpha), [set = std::move(setAlpha)](float a) { set(clamp01(a)); }, alpha,
              duration);
}

// ------------------------------------------------------------------ killing

int Tween::kill(const Object* target, bool complete) {
    // Searches the current world only; without a world or a Tweens system there is nothing to kill
    // and the result is 0.
    World* w = World::current();
    Tweens* t = w ? w->system<Tweens>() : nullptr;
    return t ? t->kill(target, complete) : 0;
}

bool Tween::isTweening(const Object* target) {
    World* w = World::current();
    Tweens* t = w ? w->system<Tweens>() : nullptr;
    return t && t->isTweening(target);
}

void Tween::kill(bool complete) {
    auto c = core_.lock();
    if (!c || c->dead) return;
    World* w = World::current();
    Tweens* t = w ? w->system<Tweens>() : nullptr;
    // Completing needs the Tweens system. Without it, or without complete, the tween is only
    // marked dead and the value stays where it is.
    if (complete && t)
        t->finish(*c);
    else
        c->dead = true;
}

bool Tween::isActive() const {
    auto c = core_.lock();
    // A tween whose target is gone counts as inactive even before it is marked dead.
    return c && !c->dead && !c->targetGone();
}

int Tween::completedLoops() const {
    auto c = core_.lock();
    return c ? c->loopsDone : 0;
}

// ------------------------------------------------------------------ settings

Tween& Tween::ease(Ease e) {
    if (auto c = core_.lock()) c->ease = e;
    return *this;
}

Tween& Tween::delay(float seconds) {
    auto c = core_.lock();
    // A dead tween must not write to its object again, which the apply below would do.
    if (!c || c->dead) return *this;
    c->delay = std::max(0.0f, seconds);
    // For example, moveX(obj, 5, 0).delay(1) has already put x at 5; apply with 0 returns it to
    // the x that begin stored. A value tween calls its setter a second time here, with the start
    // value.
    if (c->appliedAtOnce && c->delay > 0) {
        // Made with duration 0 and already at its end: put the start back until the delay is over.
        c->apply(*c, 0);
        c->appliedAtOnce = false;
        c->started = false;
    }
    return *this;
}

Tween& Tween::loops(int count, LoopType type) {
    if (auto c = core_.lock()) {
        // Any negative count is stored as -1, and 0 is raised to 1.
        c->loops = count < 0 ? -1 : std::max(1, count);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::unscaledTime(bool on) {
    if (auto c = core_.lock()) c->unscaled = on;
    return *this;
}

Tween& Tween::owner(const Object* o) {
    if (auto c = core_.lock()) c->owner.reset(o);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> f) {
    // Replaces the earlier callback; they don't add up. The two setters below work the same way.
    if (auto c = core_.lock()) c->onUpdate = std::move(f);
    return *this;
}

Tween& Tween::onStepComplete(std::function<void()> f) {
    if (auto c = core_.lock()) c->onStepComplete = std::move(f);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> f) {
    if (auto c = core_.lock()) c->onComplete = std::move(f);
    return *this;
}

Tween& Tween::lookAhead(float fraction) {
    // Only path tweens read this, on each apply, so it can change while the tween runs.
    if (auto c = core_.lock()) c->lookAhead = fraction;
    return *this;
}

Tween& Tween::resolution(int samples) {
    // Read when begin builds the path, so a later change doesn't reshape a path already built.
    if (auto c = core_.lock()) c->resolution = std::max(1, samples);
    return *this;
}

}  // namespace gr
