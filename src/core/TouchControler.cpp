/*
 * Moves its object along a smoothed drag direction that has two sources, the pointer handlers and
 * the first touch read in update. Both write direction, and smoothDirection follows it in limited
 * steps and is what moves the object.
 */
#include "core/TouchControler.hpp"

#include <sstream>

#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Text.hpp"

namespace gr {

namespace {
std::string text(Vec3 v) {
    std::ostringstream o;
    o.setf(std::ios::fixed);
    o.precision(1);
    o << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return o.str();
}
}  // namespace

void TouchControler::fields(FieldVisitor& v) {
    v("smoothing", smoothing);
    v("tekst", tekst);
    v("origin", origin);
    v("direction", direction);
    v("smoothDirection", smoothDirection);
}

void TouchControler::show(const std::string& s) {
    if (tekst) tekst->setText(s);
}

void TouchControler::OnPointerDown(Vec2 p) { origin = {p.x, p.y, 0}; }

void TouchControler::OnDrag(Vec2 p) {
    // The origin stays at the press point here, so this is the direction from press to pointer.
    // The touch branch in update moves origin along and so gets the direction of the latest
    // movement.
    direction = (Vec3{p.x, p.y, 0} - origin).normalized();
    show("Pointer drag :" + text(direction));
}

void TouchControler::OnPointerUp(Vec2) {
    show("Pointer up");
    direction = {};
}

Vec2 TouchControler::GetDirection() {
    // Each call advances the smoothing by one step, so the result depends on how often it is
    // called: at 0.1, going from zero to a full direction takes ten calls.
    smoothDirection = Vec3::moveTowards(smoothDirection, direction, smoothing);
    return smoothDirection.xy();
}

void TouchControler::update() {
    // This frame's pointer events first, as the frame order has input before
    // updates: the handlers and the touch below share `origin`.
    EventSystem::of(world()).process();
    Input& in = world().input;
    if (in.touchCount() > 0) {
        Touch t = in.touch(0);
        Vec3 p{t.position.x, t.position.y, 0};
        if (t.phase == TouchPhase::Began) {
            origin = p;
        } else if (t.phase == TouchPhase::Moved) {
            direction = (p - origin).normalized();
            smoothDirection = Vec3::moveTowards(smoothDirection, direction, smoothing);
            origin = p;
            show("Pointer drag :" + text(smoothDirection));
        } else {
            // This covers a resting finger as well as a lifted one, so the object stops at once
            // instead of easing out.
            smoothDirection = {};
        }
    }
    transform().translate(smoothDirection * (5 * world().time.deltaTime()), true);
}

GR_REGISTER_COMPONENT(TouchControler);

}  // namespace gr
