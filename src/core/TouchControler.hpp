#pragma once
// A drag-direction controller with an on-screen readout.
#include "platform/GameObject.hpp"

namespace gr {

class Text;

class TouchControler : public Component {
    GR_COMPONENT(TouchControler)
public:
    float smoothing = 0.1f;
    Ref<Text> tekst;
    Vec3 origin, direction, smoothDirection;

    void fields(FieldVisitor& v) override;
    void start() override { direction = {}; }
    void update() override;
    void OnPointerDown(Vec2 position);
    void OnDrag(Vec2 position);
    void OnPointerUp(Vec2 position);
    Vec2 GetDirection();

private:
    void show(const std::string& s);
};

}  // namespace gr
