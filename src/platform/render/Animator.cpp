/*
 * Plays an animation controller on a game object: bool parameters and elapsed time choose a state,
 * and the state's time chooses the sprite frame and the track values. Each late update runs
 * advance(), which takes at most one transition through enter() and then writes the pose with
 * applyPose(). Tracks that are not absolute are layered on the object's own pose, and the added*
 * fields remember how much was put in. leave() takes exactly that out again, so it has to run
 * before the state or the controller is replaced.
 */
#include "platform/render/Animator.hpp"

#include <cctype>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Registry.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/World.hpp"

namespace gr {

GR_REGISTER_COMPONENT(Animator);

namespace {

// A key this close to what is already applied counts as unchanged, which spares a write to the
// transform.
bool same(Vec3 a, Vec3 b) { return approx(a.x, b.x, 1e-6f) && approx(a.y, b.y, 1e-6f) && approx(a.z, b.z, 1e-6f); }

}  // namespace

// Drops the last two parts of a name when the last is a number: "fish/guppy_swim_03" gives
// "fish/guppy". The name comes back whole if the last part has a non-digit, the middle part is
// empty, or the earlier underscore belongs to a folder, as in "fish_big/guppy_3".
std::string Animator::spriteBaseOf(const std::string& name) {
    std::size_t u2 = name.rfind('_');
    if (u2 == std::string::npos || u2 + 1 >= name.size()) return name;
    for (std::size_t i = u2 + 1; i < name.size(); ++i)
        if (!std::isdigit((unsigned char)name[i])) return name;
    std::size_t u1 = name.rfind('_', u2 - 1);
    std::size_t slash = name.rfind('/');
    if (u1 == std::string::npos || (slash != std::string::npos && u1 < slash) || u1 + 1 >= u2) return name;
    return name.substr(0, u1);
}

// Replaces the first "{base}" only (6 is its length); a pattern without one is already a full
// name.
std::string Animator::resolveFrame(const std::string& pattern, const std::string& base) {
    std::size_t p = pattern.find("{base}");
    if (p == std::string::npos) return pattern;
    return pattern.substr(0, p) + base + pattern.substr(p + 6);
}

void Animator::fields(FieldVisitor& v) {
    v("controller", controller);
    v("spriteBase", spriteBase);
    v("startState", startState);
    v("speed", speed);
    v("unscaledTime", unscaledTime);
}

// Loads on first use and again whenever the controller field names something else. An empty field
// keeps the controller already held, such as one given to setController().
bool Animator::ensureLoaded() {
    if (!controller.empty() && controller != loadedName_) {
        // Set before the load, so a name that fails is not looked up again on each call.
        loadedName_ = controller;
        ctrl_ = world().renderer().animations().get(controller, gameObject()->path());
        loadTried_ = true;
        if (ctrl_) {
            restart();
        } else {
            params_.clear();
            state_ = nullptr;
        }
    }
    return ctrl_ != nullptr;
}

void Animator::setController(std::shared_ptr<const AnimatorController> c) {
    leave();
    ctrl_ = std::move(c);
    // Marks the named controller as loaded, or the next ensureLoaded() would replace the one given
    // here.
    loadedName_ = controller;
    params_ = ctrl_ ? ctrl_->parameters : decltype(params_){};
    state_ = nullptr;
    if (ctrl_) restart();
}

// Needs ctrl_ to be set. An unknown start state is logged once and the default state is used
// instead.
void Animator::restart() {
    params_ = ctrl_->parameters;
    const AnimState* s = startState.empty() ? nullptr : ctrl_->state(startState);
    // The "state:" prefix keeps state names apart from the parameter names setBool() puts in the
    // same set.
    if (!startState.empty() && !s && reported_.insert("state:" + startState).second)
        Log::error("animator on " + gameObject()->path() + " (animation \"" + ctrl_->name + "\"): no state \"" +
                   startState + "\"");
    enter(s ? s : ctrl_->state(ctrl_->defaultState));
    applyPose();
}

void Animator::awake() { ensureLoaded(); }

void Animator::onEnable() {
    // Like a freshly activated object: parameters and state start over.
    if (!ensureLoaded()) return;
    restart();
}

void Animator::lateUpdate() {
    bool unscaled = unscaledTime || (ctrl_ && ctrl_->unscaledTime);
    advance((unscaled ? world().time.unscaledDeltaTime() : world().time.deltaTime()) * speed);
}

std::string Animator::frameName(const std::string& pattern) const {
    return resolveFrame(pattern, spriteBase.empty() ? base_ : spriteBase);
}

// Only parameters the controller declares can be set. The new value takes effect when advance()
// next checks the transitions.
void Animator::setBool(const std::string& name, bool value) {
    if (!ensureLoaded()) return;
    for (auto& p : params_)
        if (p.first == name) {
            p.second = value;
            return;
        }
    if (reported_.insert(name).second)
        Log::error("animator on " + gameObject()->path() + " (animation \"" + ctrl_->name + "\"): no parameter \"" +
                   name + "\"");
}

// An undeclared parameter reads as false, so a transition that wants it false can still be taken.
bool Animator::getBool(const std::string& name) const {
    for (auto& p : params_)
        if (p.first == name) return p.second;
    return false;
}

bool Animator::hasParameter(const std::string& name) const {
    // Asking may load the controller, and so restart it, hence the cast.
    const_cast<Animator*>(this)->ensureLoaded();
    for (auto& p : params_)
        if (p.first == name) return true;
    return false;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return state_ ? state_->name : none;
}

bool Animator::stateFinished() const { return state_ && !state_->loop && time_ >= state_->length; }

// Jumps to the state whatever the transitions say, and starts it over if it is already playing. An
// unknown name leaves the current state running.
void Animator::play(const std::string& name) {
    if (!ensureLoaded()) return;
    const AnimState* s = ctrl_->state(name);
    if (!s) {
        if (reported_.insert("state:" + name).second)
            Log::error("animator on " + gameObject()->path() + " (animation \"" + ctrl_->name + "\"): no state \"" +
                       name + "\"");
        return;
    }
    enter(s);
    applyPose();
}

bool Animator::conditionsHold(const AnimTransition& t) const {
    for (auto& [name, want] : t.when)
        if (getBool(name) != want) return false;
    // time_ is not wrapped for looping states, so there this holds from the end of the first pass
    // onward. A state without length counts as ended at once.
    if (t.atEnd && !(state_->length <= 0 || time_ >= state_->length)) return false;
    return true;
}

void Animator::advance(float dt) {
    if (!ensureLoaded() || !state_) return;
    // A negative step, as from a negative speed, counts as zero.
    time_ += std::max(dt, 0.0f);
    // One transition a frame at most: "any" transitions first, then the current state's.
    const AnimTransition* taken = nullptr;
    for (int pass = 0; pass < 2 && !taken; ++pass)
        for (const AnimTransition& t : ctrl_->transitions) {
            bool fromAny = t.from == "any";
            if (pass == 0 ? !fromAny : t.from != state_->name) continue;
            // Without this, an "any" transition whose condition stays true would re-enter its own
            // state every frame and hold it at time 0.
            if (fromAny && t.to == state_->name && !t.toSelf) continue;
            if (conditionsHold(t)) {
                taken = &t;
                break;
            }
        }
    if (taken) enter(ctrl_->state(taken->to));
    applyPose();
}

void Animator::enter(const AnimState* s) {
    leave();
    state_ = s;
    time_ = 0;
    // Forces applyPose() to set the new state's first picture even if the frame index is the same.
    lastFrame_.clear();
    // Taken once, before any frame has replaced the sprite's name.
    if (base_.empty())
        if (auto* sr = getComponent<SpriteRenderer>()) base_ = spriteBaseOf(sr->sprite.name);
}

// Removes the added amounts from the current pose rather than restoring a saved one, so movement
// from elsewhere survives: own x 2 plus 0.5, moved on to 3.5, ends at 3. Values written by
// absolute states stay.
void Animator::leave() {
    if (!added_ || !gameObject()) return;
    Transform& t = gameObject()->transform();
    if (!same(addedPos_, {})) t.setLocalPosition(t.localPosition() - addedPos_);
    // applyPose() multiplies the added rotation on the right, so its inverse must go on the right
    // as well.
    if (!same(addedRot_, {})) t.setLocalRotation(t.localRotation() * Quat::euler(addedRot_).inverse());
    if (!same(addedScale_, {1, 1, 1})) {
        Vec3 s = t.localScale();
        // A factor near zero cannot be divided out, so the scale kept aside comes back instead.
        bool zero = std::fabs(addedScale_.x) <= 1e-6f || std::fabs(addedScale_.y) <= 1e-6f ||
                    std::fabs(addedScale_.z) <= 1e-6f;
        t.setLocalScale(zero ? ownScale_ : Vec3{s.x / addedScale_.x, s.y / addedScale_.y, s.z / addedScale_.z});
    }
    if (auto* sr = getComponent<SpriteRenderer>()) sr->animationTint.a = 1;
    for (auto& c : gameObject()->components())
        if (auto* a = dynamic_cast<AnimatedAlpha*>(c.get()); a && c->alive()) a->setAnimatedAlpha(1, false);
    addedPos_ = {};
    addedRot_ = {};
    addedScale_ = {1, 1, 1};
    added_ = false;
}

void Animator::applyPose() {
    if (!state_ || !gameObject()) return;
    const AnimState& s = *state_;
    float len = s.length;
    // With length 2 and time 5, a looping state is sampled at 1 and any other holds at 2.
    float t = s.loop && len > 0 ? std::fmod(time_, len) : std::min(time_, std::max(len, 0.0f));

    if (!s.frames.empty()) {
        int n = int(s.frames.size());
        int i = int(std::floor(time_ * s.fps));
        // Frames go by their own count, not by the state's length: at 10 fps and 0.65 s the index
        // is 6, which with four frames gives 2 when looping and 3 when not.
        i = s.loop ? i % n : std::min(i, n - 1);
        // The picture's name is only worth making when the frame or the base changed.
        const std::string& base = spriteBase.empty() ? base_ : spriteBase;
        bool sameFrame = i == lastIndex_ && !lastFrame_.empty() && base == lastBase_;
        std::string name = sameFrame ? std::string() : frameName(s.frames[std::size_t(std::max(i, 0))]);
        if (!sameFrame) {
            lastIndex_ = i;
            lastBase_ = base;
        }
        if (!sameFrame && name != lastFrame_) {
            // Stored before the lookup, so a missing picture is not looked up again while the name
            // stays the same.
            lastFrame_ = name;
            auto* sr = getComponent<SpriteRenderer>();
            // A missing frame is reported once by the library; the picture stays as it was.
            if (sr && world().renderer().sprites().get(name, gameObject()->path())) sr->sprite.name = name;
        }
    }

    Transform& tr = gameObject()->transform();
    for (const AnimTrack& track : s.tracks) {
        Vec3 v = track.at(t, s.smooth);
        switch (track.kind) {
        case AnimTrack::Kind::Position:
            if (s.absolute) {
                if (!same(tr.localPosition(), v)) tr.setLocalPosition(v);
            } else if (!same(v, addedPos_)) {
                // Adds only the change since the last key: own x 10 with 1 added stands at 11, and
                // a key of 3 moves it to 13.
                tr.setLocalPosition(tr.localPosition() + (v - addedPos_));
                addedPos_ = v;
                added_ = true;
            }
            break;
        case AnimTrack::Kind::Rotation:
            if (s.absolute) {
                tr.setLocalRotation(Quat::euler(v));
            } else if (!same(v, addedRot_)) {
                // Takes the old added rotation out before putting the new one in; rotations do not
                // commute, so the order matters.
                tr.setLocalRotation(tr.localRotation() * Quat::euler(addedRot_).inverse() * Quat::euler(v));
                addedRot_ = v;
                added_ = true;
            }
            break;
        case AnimTrack::Kind::Scale:
            if (s.absolute) {
                if (!same(tr.localScale(), v)) tr.setLocalScale(v);
            } else if (!same(v, addedScale_)) {
                // The object's own scale times the key. A key of 0 loses the own scale,
                // so keep it aside while a factor is (near) zero.
                Vec3 cur = tr.localScale();
                auto base = [](float c, float k) { return std::fabs(k) > 1e-6f ? c / k : c; };
                // Divides the previous factor out: a current scale of 1 under a factor of 0.5
                // gives an own scale of 2, and a key of 1.5 then sets 3.
                Vec3 own{base(cur.x, addedScale_.x), base(cur.y, addedScale_.y), base(cur.z, addedScale_.z)};
                // One axis near zero is enough to use the kept scale for all three.
                if (std::fabs(addedScale_.x) <= 1e-6f || std::fabs(addedScale_.y) <= 1e-6f ||
                    std::fabs(addedScale_.z) <= 1e-6f)
                    own = ownScale_;
                ownScale_ = own;
                tr.setLocalScale(Vec3::scale(own, v));
                addedScale_ = v;
                added_ = true;
            }
            break;
        case AnimTrack::Kind::Alpha: {
            auto* sr = getComponent<SpriteRenderer>();
            if (s.absolute) {
                if (sr) sr->color.a = v.x;
            } else {
                // Goes to the tint rather than the sprite's own colour, so leave() can undo it by
                // setting 1.
                if (sr) sr->animationTint.a = v.x;
                // Set even without a sprite, because leave() must also reset the AnimatedAlpha
                // components below.
                added_ = true;
            }
            for (auto& c : gameObject()->components())
                if (auto* a = dynamic_cast<AnimatedAlpha*>(c.get()); a && c->alive()) a->setAnimatedAlpha(v.x, s.absolute);
            break;
        }
        }
    }
}

}  // namespace gr
