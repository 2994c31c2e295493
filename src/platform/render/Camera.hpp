#pragma once
// The orthographic camera. It looks along +z (larger z is farther away) and
// shows orthographicSize world units above and below its centre.
//
// Screen points are pixels from the BOTTOM LEFT, y up (as input reports them);
// their z is the distance in front of the camera along its view direction.
#include "platform/Component.hpp"
#include "platform/Math.hpp"

namespace gr {

class Camera : public Component {
    GR_COMPONENT(Camera)
public:
    float orthographicSize = 5.0f;  // half-height in world units
    Color backgroundColor{0.043f, 0.145f, 0.271f, 1};

    void fields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

    // The active camera on an object tagged "MainCamera", else the first active camera.
    static Camera* main();

    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    float pixelsPerUnit() const;  // screen pixels per world unit

    // World to the camera's own axes (x right, y up, z forward), ignoring scale.
    Mat4 worldToCamera() const;
    Mat4 cameraToWorld() const;
};

}  // namespace gr
