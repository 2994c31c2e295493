/*
 * Turns queued input events into a state that stays fixed for a frame and can be polled.
 * beginFrame first ages what the last frame left, then passes queued events to apply in order
 * until one refuses. A refusal means the event would hide a change that has not yet been visible
 * for a frame, so it and everything behind it wait. The query methods read the resulting touches,
 * button flags and key bits without changing them.
 */
#include "platform/Input.hpp"

#include <algorithm>

namespace gr {

int Input::touchCount() const {
    int n = int(touches_.size());
    // With multi-touch off further fingers are still tracked, but touch() and touches() expose
    // just the first because both are bounded by this count.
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
    // A touch made from the mouse is left out because down_[0] already reports that press.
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
    // A finger in first place wins over the mouse position; a mouse-made touch falls through to
    // mouse_, which also follows moves without a press.
    if (!touches_.empty() && !touches_[0].fromMouse) return touches_[0].t.position;
    return mouse_;
}

bool Input::key(const std::string& name) const {
    auto it = keys_.find(name);
    // Key state is a bit set: 1 held, 2 pressed this frame, 4 released this frame. A press stores
    // 3, the next frame leaves 1, a release stores 4 and the frame after that erases the entry.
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
}

void Input::beginFrame() {
    // Age last frame's state.
    std::erase_if(touches_, [](const TouchState& s) {
        return s.t.phase == TouchPhase::Ended || s.t.phase == TouchPhase::Canceled;
    });
    for (auto& s : touches_) {
        s.t.phase = TouchPhase::Stationary;
        // Moves within a frame add up from here: steps of (3, 0) and (2, 0) give a delta of (5,
        // 0).
        s.t.deltaPosition = {};
        s.changedThisFrame = false;
    }
    for (int i = 0; i < 3; ++i) down_[i] = up_[i] = false;
    for (auto it = keys_.begin(); it != keys_.end();) {
        it->second &= 1;
        if (it->second == 0) it = keys_.erase(it);
        else ++it;
    }
    while (!queue_.empty()) {
        // The refused event stays at the front, so events keep their order.
        if (!apply(queue_.front())) break;  // the rest waits for the next frame
        queue_.pop_front();
    }
}

bool Input::apply(const Event& e) {
    switch (e.kind) {
    case Kind::PointerDown:
    case Kind::FingerDown: {
        bool mouse = e.kind == Kind::PointerDown;
        if (mouse) {
            // One press or release of the button per frame; a second would overwrite flags that
            // nobody has been able to read yet.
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
        if (auto* s = findTouch(e.id, mouse)) {
            // The move waits until beginFrame has erased the finished touch, so it cannot alter a
            // final position.
            if (s->t.phase == TouchPhase::Ended || s->t.phase == TouchPhase::Canceled) return false;
            s->t.deltaPosition += e.pos - s->t.position;
            s->t.position = e.pos;
            // Began is kept, otherwise a press followed by a move in the same frame would be
            // missed by pointerDown().
            if (s->t.phase != TouchPhase::Began) s->t.phase = TouchPhase::Moved;
        }
        return true;
    }
    case Kind::PointerUp:
    case Kind::FingerUp:
    case Kind::FingerCancel: {
        bool mouse = e.kind == Kind::PointerUp;
        if (mouse) {
            if (down_[0] || up_[0]) return false;  // seen pressed for at least one frame
            mouse_ = e.pos;
            held_[0] = false;
            up_[0] = true;
        }
        if (auto* s = findTouch(e.id, mouse)) {
            // A finger tapped within one frame shows Began now and Ended in the next. The mouse
            // was already held back by the check above.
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
        if (k & 6) return false;
        // A repeated KeyDown for a held key changes nothing, so keyDown() reports a press once.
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
    }
    return true;
}

}  // namespace gr
