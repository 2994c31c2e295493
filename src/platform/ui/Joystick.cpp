/*
 * Turns a finger, gamepad or keyboard into one direction, written to two input axes and shown by
 * the handle. Finger events arrive through the EventSystem, and touchId_ remembers which finger
 * steers; while one does, update() ignores the devices. Both routes end in set().
 */
#include "platform/ui/Joystick.hpp"

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/RectTransform.hpp"

namespace gr {

GR_REGISTER_COMPONENT(Joystick);

void Joystick::fields(FieldVisitor& v) {
    v("handle", handle);
    v("handleRange", handleRange);
    v("deadZone", deadZone);
    v("axisOptions", axisOptions);
    v("horizontalAxis", horizontalAxis);
    v("verticalAxis", verticalAxis);
    v("useKeyboard", useKeyboard);
    v("useGamepad", useGamepad);
}

namespace {

// Being a template lets the requires test fail quietly: an input type without gamepadStick()
// yields zero instead of an error.
template <class I>
Vec2 stickOf(const I& in) {
    if constexpr (requires { in.gamepadStick(); }) return in.gamepadStick();
    return {};
}

}  // namespace

Vec2 Joystick::fromDevices() const {
    const Input& in = world().input;
    Vec2 d{};
    if (useGamepad) d = stickOf(in);
    // Keys count only while the gamepad stick rests, within about 0.001 of zero.
    if (useKeyboard && d.sqrMagnitude() < 1e-6f) d = in.keyStick();
    return d;
}

// Limits the length to 1, then applies the dead zone, then drops the unused axis. {3, 4} has
// length 5 and becomes {0.6, 0.8}, or {0.6, 0} with axisOptions 1.
void Joystick::set(Vec2 dir) {
    float m = dir.magnitude();
    if (m > 1) dir = dir / m, m = 1;
    if (m < deadZone) dir = {};
    if (axisOptions == 1) dir.y = 0;
    if (axisOptions == 2) dir.x = 0;
    direction_ = dir;
    Input& in = world().input;
    in.setAxis(horizontalAxis, dir.x);
    in.setAxis(verticalAxis, dir.y);
    RectTransform* base = getComponent<RectTransform>();
    if (RectTransform* k = handle.get(); k && base) {
        float radius = std::min(base->rect().width, base->rect().height) * 0.5f;
        Vec2 want = dir * radius * handleRange;
        if (!(k->anchoredPosition() == want)) k->setAnchoredPosition(want);
    }
}

void Joystick::setFromScreen(Vec2 screen) {
    RectTransform* base = getComponent<RectTransform>();
    if (!base) return;
    UiRect r = base->rect();
    float radius = std::min(r.width, r.height) * 0.5f;
    // An empty rectangle would otherwise divide by zero below.
    if (radius <= 0) return;
    set((base->screenToLocal(screen) - r.center()) / radius);
}

void Joystick::onPointerDown(const PointerEventData& e) {
    // -1 means no finger; a second finger's drag and release then fail the id checks.
    if (touchId_ >= 0) return;  // one finger steers
    touchId_ = e.pointerId;
    setFromScreen(e.position);
}

void Joystick::onDrag(const PointerEventData& e) {
    if (e.pointerId == touchId_) setFromScreen(e.position);
}

void Joystick::onPointerUp(const PointerEventData& e) {
    if (e.pointerId != touchId_) return;
    touchId_ = -1;
    set({});
}

void Joystick::update() {
    // Take this frame's touches before anyone reads the axes.
    EventSystem::of(world()).process();
    // The axes keep the value from the last press or drag while a finger holds still.
    if (touchId_ >= 0) return;
    // Untouched and with no device held, the stick leaves the axes to whoever
    // else sets them (an input script); it writes 0 once when a device lets go.
    Vec2 d = fromDevices();
    if (d.sqrMagnitude() > 1e-6f || direction_.sqrMagnitude() > 1e-6f) set(d);
}

void Joystick::onDisable() {
    // Forgetting the finger lets a new press steer after re-enabling, and zeroing the axes stops a
    // held direction from lasting.
    touchId_ = -1;
    direction_ = {};
    Input& in = world().input;
    in.setAxis(horizontalAxis, 0);
    in.setAxis(verticalAxis, 0);
}

}  // namespace gr
