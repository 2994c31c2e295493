#pragma once
// Scales its object by the screen ratio in y.
#include "platform/GameObject.hpp"

namespace gr {

class GUIAspectRatioScale : public Component {
    GR_COMPONENT(GUIAspectRatioScale)
public:
    Vec2 scaleOnRatio1{0.1f, 0.1f};
    Ref<GameObject> myTrans;
    float widthHeightRatio = 0;

    void fields(FieldVisitor& v) override;
    void start() override { SetScale(); }
    void SetScale();
};

}  // namespace gr
