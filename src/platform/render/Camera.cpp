/*
 * Converts between world points and screen pixels for an orthographic view, passing through the
 * camera's own axes with a single zoom factor, pixelsPerUnit, measured from the middle of the
 * screen.
 */
#include "platform/render/Camera.hpp"

#include "platform/GameObject.hpp"
#include "platform/Registry.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/World.hpp"

namespace gr {

GR_REGISTER_COMPONENT(Camera);

void Camera::fields(FieldVisitor& v) {
    v("orthographicSize", orthographicSize);
    v("backgroundColor", backgroundColor);
}

void Camera::onEnable() { world().renderer().addCamera(this); }
void Camera::onDisable() { world().renderer().removeCamera(this); }

Camera* Camera::main() {
    World* w = World::current();
    return w ? w->renderer().mainCamera() : nullptr;
}

int Camera::pixelWidth() const { return world().renderer().screenWidth(); }
int Camera::pixelHeight() const { return world().renderer().screenHeight(); }
float Camera::aspect() const { return pixelHeight() > 0 ? float(pixelWidth()) / float(pixelHeight()) : 1.0f; }
// A screen 720 pixels high with orthographicSize 5 gives 720 / 10 = 72; a size of 0 or less gives
// 0.
float Camera::pixelsPerUnit() const {
    return orthographicSize > 0 ? float(pixelHeight()) / (2.0f * orthographicSize) : 0.0f;
}

Mat4 Camera::cameraToWorld() const {
    const Transform& t = gameObject()->transform();
    // Scale is fixed at 1, so the object's own scale cannot change the zoom.
    return Mat4::trs(t.position(), t.rotation(), {1, 1, 1});
}

Mat4 Camera::worldToCamera() const { return cameraToWorld().inverseAffine(); }

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec3 v = worldToCamera().point(world);
    float ppu = pixelsPerUnit();
    return {float(pixelWidth()) * 0.5f + v.x * ppu, float(pixelHeight()) * 0.5f + v.y * ppu, v.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    float ppu = pixelsPerUnit();
    // Without a zoom the division below is impossible, so the point lands on the camera's axis at
    // the given depth.
    if (ppu <= 0) return cameraToWorld().point({0, 0, screen.z});
    Vec3 v{(screen.x - float(pixelWidth()) * 0.5f) / ppu, (screen.y - float(pixelHeight()) * 0.5f) / ppu, screen.z};
    return cameraToWorld().point(v);
}

}  // namespace gr
