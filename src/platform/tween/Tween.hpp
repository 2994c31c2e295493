#pragma once
// Tweens: a property moved from where it is to where it should be over a time,
// along an easing curve, on the game clock (frozen at time scale 0).
//
//   Tween::move(obj, {1, 2, 0}, 1).ease(Ease::SineOut).onComplete([this] { Collect(); });
//   Tween::punchScale(button, {0.15f, 0.15f, 0.15f}, 0.15f, 8, 1).ease(Ease::SineOut);
//   Tween::value(this, 0, 600, 2, [this](float v) { ShowCoin(int(v)); });
//   Tween::path(fish, points, 2).lookAhead(0.01f).resolution(10);
//
// A tween starts at once; its start value is read when it starts playing (after
// its delay) and it first advances in the frame after the one it was made in.
// A tween on an object ends, silently, when that object is destroyed; so does
// one given an owner. Tweens with neither end when the scene is unloaded, since
// their callbacks most likely point into it.
// A duration of 0 applies the end at once; its completion callback runs at the
// next tween update.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.hpp"
#include "platform/Object.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/TweenPath.hpp"

namespace gr {

class GameObject;
class World;

enum class LoopType {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // loops alternate forwards and backwards
};

namespace detail {
struct TweenCore;
}

class Tween {
public:
    Tween() = default;  // an empty handle: every call on it does nothing

    // --- transform tweens (world position unless said) ---
    static Tween move(GameObject* obj, Vec3 to, float duration);
    static Tween moveX(GameObject* obj, float x, float duration);
    static Tween moveY(GameObject* obj, float y, float duration);
    static Tween moveLocal(GameObject* obj, Vec3 to, float duration);
    static Tween scale(GameObject* obj, Vec3 to, float duration);  // local scale
    static Tween scale(GameObject* obj, float to, float duration);  // uniform
    static Tween rotate(GameObject* obj, Vec3 eulerDegrees, float duration);  // local rotation
    // Shakes the local scale around its value at the start: `amount` at the first
    // swing, dying away to nothing at the end. `vibrato` is the number of swings over
    // the whole punch (at least an out and a back swing); `elasticity` 0..1 is how far the swings
    // go below the start value (0: never). A new punch on an object first completes
    // the one still running there, so repeated presses never drift its scale.
    static Tween punchScale(GameObject* obj, Vec3 amount, float duration, int vibrato = 10, float elasticity = 1);
    // Moves from the object's position through `points` (world positions) at an even speed.
    static Tween path(GameObject* obj, std::vector<Vec3> points, float duration,
                      PathType type = PathType::CatmullRom);

    // --- plain values ---
    static Tween value(float from, float to, float duration, std::function<void(float)> setter);
    static Tween value(const Object* owner, float from, float to, float duration, std::function<void(float)> setter);
    static Tween value(const Object* owner, Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter);
    // From whatever the getter reads at the start to `to`.
    static Tween to(const Object* owner, std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration);
    // Fades an alpha reached through a getter and a setter.
    static Tween fade(const Object* owner, std::function<float()> getAlpha, std::function<void(float)> setAlpha,
                      float alpha, float duration);
    // Fades a sprite-like component (SpriteRenderer): one with a `Color color` member,
    // or color()/setColor(). It ends with the component.
    template <class Sprite>
    static Tween fade(Sprite* sprite, float alpha, float duration);

    // Ends every tween on (or owned by) target; with complete, each jumps to its end
    // and runs its completion callback first. Returns how many ended.
    static int kill(const Object* target, bool complete = false);
    static bool isTweening(const Object* target);

    // --- settings; each returns the same handle ---
    Tween& ease(Ease e);
    Tween& delay(float seconds);  // before the first loop only
    Tween& loops(int count, LoopType type = LoopType::Restart);  // -1: forever
    Tween& unscaledTime(bool on = true);  // real time: runs on while the game is paused
    Tween& owner(const Object* o);  // ends with this object as well
    Tween& onUpdate(std::function<void()> f);        // after each applied step
    Tween& onStepComplete(std::function<void()> f);  // at the end of each loop
    Tween& onComplete(std::function<void()> f);      // once, at the end of the last loop
    Tween& lookAhead(float fraction);   // path: face along the path this far ahead (side view)
    Tween& resolution(int samples);     // path: samples per segment

    void kill(bool complete = false);
    void complete() { kill(true); }
    bool isActive() const;
    int completedLoops() const;

    explicit Tween(std::shared_ptr<detail::TweenCore> core);

private:
    std::weak_ptr<detail::TweenCore> core_;
};

template <class Sprite>
Tween Tween::fade(Sprite* sprite, float alpha, float duration) {
    if (!sprite) return fade(nullptr, nullptr, nullptr, alpha, duration);  // logs the missing sprite
    if constexpr (requires(Sprite& s) { s.color.a; }) {
        return fade(
            sprite, [sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; }, alpha,
            duration);
    } else {
        static_assert(requires(Sprite& s, Color c) {
            s.color();
            s.setColor(c);
        }, "fade needs a colour: a `color` member or color()/setColor()");
        return fade(
            sprite, [sprite] { return sprite->color().a; },
            [sprite](float a) {
                Color c = sprite->color();
                c.a = a;
                sprite->setColor(c);
            },
            alpha, duration);
    }
}

}  // namespace gr
