/*
 * Holds its object at the position it had in start(). Each update() copies the main camera's
 * position into both points, so their difference is zero and originPoint comes back unchanged;
 * without a main camera the transform is left alone.
 */
#include "core/MoveFollowCameraScript.hpp"

#include "platform/render/Camera.hpp"
#include "platform/Registry.hpp"

namespace gr {

void MoveFollowCameraScript::fields(FieldVisitor& v) {
    v("oldPoint", oldPoint);
    v("newPoint", newPoint);
    v("originPoint", originPoint);
}

void MoveFollowCameraScript::start() {
    newPoint = oldPoint;
    originPoint = transform().position();
}

void MoveFollowCameraScript::update() {
    Camera* cam = Camera::main();
    if (!cam) return;
    newPoint = cam->gameObject()->transform().position();
    oldPoint = cam->gameObject()->transform().position();
    transform().setPosition({originPoint.x + (newPoint.x - oldPoint.x), originPoint.y + (newPoint.y - oldPoint.y),
                             originPoint.z});
}

GR_REGISTER_COMPONENT(MoveFollowCameraScript);

}  // namespace gr
