/*
 * Turns queued device events into per-frame state. beginFrame first clears the one-frame marks of
 * the frame before, then applies events in arrival order until apply() refuses one, and last moves
 * the simulated tilt; the queries read what this leaves. A refused event stays at the head of the
 * queue with the later ones behind it, so a quick press and release are spread over frames and
 * their order is kept. beginFrame has to run once per frame, before the queries.
 */
#include "platform/input/Input.hpp"

#include <algorithm>
#include <cmath>

#include "platform/World.hpp"

namespace gr {

namespace {
// The simulated device of desktop play: how far the keys tilt it, and how fast.
constexpr float kKeyTiltMaxDegrees = 30.0f;
constexpr float kKeyTiltRiseSeconds = 0.25f;  // flat to full tilt, and back

float moveTowards(float cur, float target, float maxDelta) {
    // Lands on the target exactly, which updateKeyTilt needs to recognise a tilt back at zero.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}

bool finished(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }
}  // namespace

int Input::touchCount() const {
    int n = int(touches_.size());
    return multiTouchEnabled ? n : std::min(n, 1);
}

Touch Input::touch(int index) const {
    if (index < 0 || index >= touchCount()) return {};
    return touches_[index].t;
}

std::vector<Touch> Input::touches() const {
    std::vector<Touch> out;
    for (int i = 0; i < touchCount(); ++i) out.push_back(touches_[i].t);
    return out;
}

bool Input::pointerDown() const {
    if (down_[0]) return true;
    // A touch made by the mouse is left out, since the button flags already speak for it.
    return !touches_.empty() && !touches_[0].fromMouse && touches_[0].t.phase == TouchPhase::Began;
}

bool Input::pointerHeld() const {
    if (held_[0]) return true;
    return !touches_.empty() && !touches_[0].fromMouse && touches_[0].t.phase != TouchPhase::Ended &&
           touches_[0].t.phase != TouchPhase::Canceled;
}

bool Input::pointerUp() const {
    if (up_[0]) return true;
    return !touches_.empty() && !touches_[0].fromMouse &&
           (touches_[0].t.phase == TouchPhase::Ended || touches_[0].t.phase == TouchPhase::Canceled);
}

Vec2 Input::pointerPosition() const {
    if (!touches_.empty() && !touches_[0].fromMouse) return touches_[0].t.position;
    return mouse_;
}

bool Input::key(const std::string& name) const {
    auto it = keys_.find(name);
    return it != keys_.end() && (it->second & 1);
}
bool Input::keyDown(const std::string& name) const {
    auto it = keys_.find(name);
    return it != keys_.end() && (it->second & 2);
}
bool Input::keyUp(const std::string& name) const {
    auto it = keys_.find(name);
    return it != keys_.end() && (it->second & 4);
}

Vec2 Input::gamepadStick() const {
    if (!gamepadConnected_) return {};
    float m = stickRaw_.magnitude();
    if (m <= kStickDeadZone) return {};
    // Rescaled so that the output starts at 0 at the edge of the dead zone.
    float out = std::min(1.0f, (m - kStickDeadZone) / (1.0f - kStickDeadZone));
    // Direction is kept and only the length changes: a raw length of 0.56 gives (0.56 - 0.12) /
    // 0.88 = 0.5, and a corner push is capped at length 1.
    return stickRaw_ / m * out;
}

Vec2 Input::keyStick() const {
    auto held = [&](const char* arrow, const char* letter, const char* lower) {
        return key(arrow) || key(letter) || key(lower);
    };
    // Opposite keys cancel out. Right and Up give (1, 1), shortened below to about (0.71, 0.71).
    Vec2 d{float(held("Right", "D", "d")) - float(held("Left", "A", "a")),
           float(held("Up", "W", "w")) - float(held("Down", "S", "s"))};
    return d.sqrMagnitude() > 1 ? d.normalized() : d;
}

float Input::axis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : std::clamp(it->second, -1.0f, 1.0f);
}

Input::TouchState* Input::findTouch(int id, bool fromMouse) {
    for (auto& t : touches_)
        if (t.t.fingerId == id && t.fromMouse == fromMouse) return &t;
    return nullptr;
}

void Input::reset() {
    queue_.clear();
    touches_.clear();
    for (int i = 0; i < 3; ++i) held_[i] = down_[i] = up_[i] = false;
    keys_.clear();
    axes_.clear();
    accel_ = {0, 0, -1};
    keyTilt_ = {};
    keyTiltActive_ = false;
    stickRaw_ = {};
    gamepadConnected_ = false;
    ignoredFingers_.clear();
}

void Input::updateKeyTilt(float dt) {
    if (accelerometerPresent) {
        keyTilt_ = {};
        keyTiltActive_ = false;
        return;
    }
    Vec2 keys = keyStick();
    // Only the signs are used, so a diagonal tilts fully on both axes although keyStick shortened
    // it.
    Vec2 target{keys.x > 0 ? 1.0f : keys.x < 0 ? -1.0f : 0.0f, keys.y > 0 ? 1.0f : keys.y < 0 ? -1.0f : 0.0f};
    // Untouched keys leave a sensor or scripted value alone.
    if (!keyTiltActive_ && target == Vec2{}) return;
    keyTiltActive_ = true;
    // At 60 frames a second the step is (1/60) / 0.25, about 0.067, so full tilt takes some 15
    // frames.
    float step = dt / kKeyTiltRiseSeconds;
    keyTilt_ = {moveTowards(keyTilt_.x, target.x, step), moveTowards(keyTilt_.y, target.y, step)};
    // Gravity seen by a plate tilted by those angles about the screen's y and x axes.
    float a = kKeyTiltMaxDegrees * kDeg2Rad;
    // Full tilt to the right: tan of 30 degrees is 0.577, and (0.577, 0, -1) normalized is (0.5,
    // 0, -0.866), one g in length.
    accel_ = Vec3{std::tan(keyTilt_.x * a), std::tan(keyTilt_.y * a), -1.0f}.normalized();
    // Flat again: from here the keys stop overwriting accel_, and a value set by an Accel event
    // stays.
    if (keyTilt_ == Vec2{}) {
        accel_ = {0, 0, -1};
        keyTiltActive_ = false;
    }
}

void Input::beginFrame() {
    // Age last frame's state.
    std::erase_if(touches_, [](const TouchState& s) {
        return s.t.phase == TouchPhase::Ended || s.t.phase == TouchPhase::Canceled;
    });
    for (auto& s : touches_) {
        s.t.phase = TouchPhase::Stationary;
        s.t.deltaPosition = {};
        s.changedThisFrame = false;
    }
    for (int i = 0; i < 3; ++i) down_[i] = up_[i] = false;
    for (auto it = keys_.begin(); it != keys_.end();) {
        // Only the held bit survives: 3 (pressed last frame) becomes 1, and 4 (released) becomes 0
        // and is erased.
        it->second &= 1;
        if (it->second == 0) it = keys_.erase(it);
        else ++it;
    }
    while (!queue_.empty()) {
        if (!apply(queue_.front())) break;  // the rest waits for the next frame
        queue_.pop_front();
    }
    World* w = World::current();
    updateKeyTilt(w ? w->time.unscaledDeltaTime() : 1.0f / 60.0f);
}

bool Input::apply(const Event& e) {
    switch (e.kind) {
    case Kind::PointerDown:
    case Kind::FingerDown: {
        bool mouse = e.kind == Kind::PointerDown;
        if (!mouse) {
            // A new landing starts a new life for the id, so an old ignore mark is dropped.
            std::erase(ignoredFingers_, e.id);
            if (!multiTouchEnabled) {
                bool fingerDown = false, fingerLifted = false;
                for (auto& s : touches_) {
                    if (s.fromMouse || s.t.fingerId == e.id) continue;
                    (finished(s.t) ? fingerLifted : fingerDown) = true;
                }
                if (fingerDown) {
                    ignoredFingers_.push_back(e.id);
                    return true;
                }
                if (fingerLifted) return false;  // the first touch ends this frame; begin on the next
            }
        }
        if (mouse) {
            // One change of the button per frame. Checked before any flag is written, since a
            // refused event is applied again from the start.
            if (down_[0] || up_[0]) return false;
            held_[0] = down_[0] = true;
            mouse_ = e.pos;
        }
        if (auto* s = findTouch(e.id, mouse)) {
            if (s->changedThisFrame) return false;
            s->t.phase = TouchPhase::Canceled;  // a stale touch with that id
        }
        // A mouse press is also the first touch on desktop, unless fingers are down.
        if (mouse && std::any_of(touches_.begin(), touches_.end(), [](auto& s) { return !s.fromMouse; }))
            return true;
        TouchState s;
        s.t = Touch{e.id, e.pos, {}, TouchPhase::Began};
        s.changedThisFrame = true;
        s.fromMouse = mouse;
        touches_.push_back(s);
        return true;
    }
    case Kind::PointerMove:
    case Kind::FingerMove: {
        bool mouse = e.kind == Kind::PointerMove;
        if (mouse) mouse_ = e.pos;
        else if (std::find(ignoredFingers_.begin(), ignoredFingers_.end(), e.id) != ignoredFingers_.end())
            return true;
        if (auto* s = findTouch(e.id, mouse)) {
            // The finished touch may share its id with a new one further back in the list; by the
            // next frame it is erased and the move finds the new one.
            if (s->t.phase == TouchPhase::Ended || s->t.phase == TouchPhase::Canceled) return false;
            // Several moves in one frame add up: 100 to 110 to 125 gives a delta of 25. A touch
            // that began this frame stays Began, so the press is not missed.
            s->t.deltaPosition += e.pos - s->t.position;
            s->t.position = e.pos;
            if (s->t.phase != TouchPhase::Began) s->t.phase = TouchPhase::Moved;
        }
        return true;
    }
    case Kind::PointerUp:
    case Kind::FingerUp:
    case Kind::FingerCancel: {
        bool mouse = e.kind == Kind::PointerUp;
        if (!mouse && std::find(ignoredFingers_.begin(), ignoredFingers_.end(), e.id) != ignoredFingers_.end()) {
            std::erase(ignoredFingers_, e.id);
            return true;
        }
        if (mouse) {
            if (down_[0] || up_[0]) return false;  // seen pressed for at least one frame
            mouse_ = e.pos;
            held_[0] = false;
            up_[0] = true;
        }
        if (auto* s = findTouch(e.id, mouse)) {
            // A mouse release was already held back by the flags above; refusing it here would
            // come after they were changed.
            if (s->changedThisFrame && !mouse) return false;
            s->t.deltaPosition += e.pos - s->t.position;
            s->t.position = e.pos;
            s->t.phase = e.kind == Kind::FingerCancel ? TouchPhase::Canceled : TouchPhase::Ended;
            s->changedThisFrame = true;
        }
        return true;
    }
    case Kind::KeyDown: {
        int& k = keys_[e.key];
        // 6 covers both one-frame bits: a key that changed this frame waits. A repeated KeyDown on
        // a held key changes nothing.
        if (k & 6) return false;
        if (!(k & 1)) k = 1 | 2;
        return true;
    }
    case Kind::KeyUp: {
        auto it = keys_.find(e.key);
        if (it == keys_.end()) return true;
        if (it->second & 6) return false;
        it->second = 4;
        return true;
    }
    case Kind::Accel:
        accel_ = e.accel;
        return true;
    case Kind::GamepadStick:
        stickRaw_ = {std::clamp(e.accel.x, -1.0f, 1.0f), std::clamp(e.accel.y, -1.0f, 1.0f)};
        return true;
    case Kind::GamepadConnected:
        gamepadConnected_ = e.accel.x != 0;
        // A reconnected controller then starts centred, not at the last reading.
        if (!gamepadConnected_) stickRaw_ = {};
        return true;
    }
    return true;
}

}  // namespace gr
