#pragma once
// The tween runner of a world: a System updated once per frame after the
// components' update. Tweens ended during the walk are only marked and swept
// afterwards; tweens made during it join the list after the walk.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Object.hpp"
#include "platform/World.hpp"
#include "platform/tween/Tween.hpp"

namespace gr {
namespace detail {

enum class TweenKind { Property, Punch, Path };

struct TweenCore {
    TweenKind kind = TweenKind::Property;
    RefBase target;  // when set, the tween ends with this object
    RefBase owner;   // likewise
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::Linear;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    float lookAhead = -1;  // paths: < 0 keeps the rotation
    int resolution = 10;   // paths

    std::function<void(TweenCore&)> begin;         // reads the start values
    std::function<void(TweenCore&, float)> apply;  // applies an eased progress
    std::function<void()> onUpdate, onStepComplete, onComplete;

    double time = 0;  // seconds run since it was made, delay included
    long long madeInFrame = 0;
    int loopsDone = 0;
    bool started = false;
    bool appliedAtOnce = false;
    bool dead = false;

    bool targetGone() const {
        return (target.isSet() && !target.object()) || (owner.isSet() && !owner.object());
    }
    bool belongsTo(const Object* o) const { return o && (target.object() == o || owner.object() == o); }
    bool bound() const { return target.isSet() || owner.isSet(); }
    // Progress (before easing) that the last loop ends on.
    float finalPosition() const { return loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0 ? 0.0f : 1.0f; }
};

}  // namespace detail

class Tweens : public System {
public:
    explicit Tweens(World& world) : world_(world) {}
    // The runner of that world, made on first use.
    static Tweens& of(World& world);

    std::shared_ptr<detail::TweenCore> add(std::shared_ptr<detail::TweenCore> core);
    int kill(const Object* target, bool complete, std::optional<detail::TweenKind> kind = {});
    void killAll(bool complete = false);
    bool isTweening(const Object* target) const;
    int activeCount() const;

    // Brings a tween to its end now: end value, callbacks, marked dead.
    void finish(detail::TweenCore& t);

    void update() override;
    void sceneUnloading() override;

private:
    void advance(detail::TweenCore& t);
    void sweep();
    template <class F>
    void guarded(detail::TweenCore& t, F&& f);

    World& world_;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_, added_;
    bool walking_ = false;
};

}  // namespace gr
