/*
 * Steps the tweens of one world on each update and ends them when they complete, on request, or
 * once an object they are bound to is gone. advance turns elapsed time into an eased progress for
 * the tween's apply function. While update walks the list, new tweens wait in a second list and
 * ended ones are only marked dead, so callbacks may start and kill tweens without disturbing the
 * loop.
 */
#include "platform/tween/Tweens.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Log.hpp"

namespace gr {

using detail::TweenCore;
using detail::TweenKind;

// The cast relies on addSystem returning the very object handed to it.
Tweens& Tweens::of(World& world) {
    if (auto* t = world.system<Tweens>()) return *t;
    return *static_cast<Tweens*>(world.addSystem(std::make_unique<Tweens>(world)));
}

std::shared_ptr<TweenCore> Tweens::add(std::shared_ptr<TweenCore> core) {
    core->madeInFrame = world_.frame();
    (walking_ ? added_ : tweens_).push_back(core);
    return core;
}

template <class F>
void Tweens::guarded(TweenCore& t, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        // A callback that failed once would fail every frame: stop the tween.
        t.dead = true;
        Log::error(std::string("Tween stopped, its callback failed: ") + e.what());
    }
}

void Tweens::finish(TweenCore& t) {
    if (t.dead) return;
    t.dead = true;  // before the callbacks, so a kill inside them finds nothing to do
    if (t.targetGone()) return;
    // A tween completed during its delay has not read its start values yet, and apply needs them.
    if (!t.started) {
        t.started = true;
        t.begin(t);
    }
    // A yoyo tween with 2 loops has final position 0, so completing it lands on the start value.
    t.apply(t, evaluate(t.ease, t.finalPosition()));
    if (t.onUpdate) t.onUpdate();
    if (t.onComplete) t.onComplete();
}

void Tweens::advance(TweenCore& t) {
    if (t.dead) return;
    if (t.targetGone()) {
        t.dead = true;
        return;
    }
    // Tested before the frame check, so an instant tween can complete in the very frame it was
    // made in.
    if (t.duration <= 0 && t.delay <= 0) {
        finish(t);
        return;
    }
    // The frame a tween is made in does not count: it runs from the end of that frame.
    if (t.madeInFrame == world_.frame()) return;
    t.time += t.unscaled ? world_.time.unscaledDeltaTime() : world_.time.deltaTime();
    // A little slack so that a sum of frame times that should make the duration does.
    constexpr double kSlack = 1e-6;
    const double run = t.time - t.delay;
    if (run + kSlack < 0) return;
    if (!t.started) {
        t.started = true;
        t.begin(t);
    }
    if (t.duration <= 0) {
        finish(t);
        return;
    }
    // With duration 0.5 and run 1.2, two loops are crossed, local is 0.2 and p is 0.4. A yoyo
    // tween plays forwards there, and backwards when crossed is odd.
    const int crossed = int(std::floor((run + kSlack) / t.duration));
    if (t.loops >= 0 && crossed >= t.loops) {
        while (t.loopsDone < t.loops && !t.dead) {
            ++t.loopsDone;
            if (t.onStepComplete) t.onStepComplete();
        }
        finish(t);
        return;
    }
    // One long frame can cross several loops; each still gets its own callback, unless one of them
    // kills the tween.
    while (t.loopsDone < crossed && !t.dead) {
        ++t.loopsDone;
        if (t.onStepComplete) t.onStepComplete();
    }
    if (t.dead) return;
    // The slack may count a loop as crossed slightly early, which would make this negative.
    const double local = std::max(0.0, run - double(crossed) * t.duration);
    float p = std::min(1.0f, float(local / t.duration));
    if (t.loopType == LoopType::Yoyo && crossed % 2 == 1) p = 1 - p;
    t.apply(t, evaluate(t.ease, p));
    if (t.onUpdate) t.onUpdate();
}

void Tweens::update() {
    walking_ = true;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<TweenCore> keep = tweens_[i];
        guarded(*keep, [&] { advance(*keep); });
    }
    walking_ = false;
    sweep();
}

// Must not run during a walk, since erasing would shift the entries update is indexing; callers
// test walking_ first.
void Tweens::sweep() {
    std::erase_if(tweens_, [](const auto& t) { return t->dead; });
    for (auto& t : added_)
        if (!t->dead) tweens_.push_back(std::move(t));
    added_.clear();
}

// An empty kind matches every kind. The result counts the tweens gathered, even if completing one
// of them kills another before its turn.
int Tweens::kill(const Object* target, bool complete, std::optional<TweenKind> kind) {
    if (!target) return 0;
    // Gather first: completion callbacks may start or end other tweens.
    std::vector<std::shared_ptr<TweenCore>> hit;
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (!t->dead && t->belongsTo(target) && (!kind || t->kind == *kind)) hit.push_back(t);
    for (auto& t : hit) {
        if (complete)
            guarded(*t, [&] { finish(*t); });
        else
            t->dead = true;
    }
    if (!walking_) sweep();
    return int(hit.size());
}

void Tweens::killAll(bool complete) {
    // Works on a copy, so tweens started by completion callbacks are left running.
    std::vector<std::shared_ptr<TweenCore>> all = tweens_;
    all.insert(all.end(), added_.begin(), added_.end());
    for (auto& t : all) {
        if (complete)
            guarded(*t, [&] { finish(*t); });
        else
            t->dead = true;
    }
    if (!walking_) sweep();
}

bool Tweens::isTweening(const Object* target) const {
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (!t->dead && !t->targetGone() && t->belongsTo(target)) return true;
    return false;
}

int Tweens::activeCount() const {
    int n = 0;
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (!t->dead && !t->targetGone()) ++n;
    return n;
}

void Tweens::sceneUnloading() {
    // Tweens bound to an object go with it (or stay with a persistent one).
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (!t->bound()) t->dead = true;
    if (!walking_) sweep();
}

}  // namespace gr
