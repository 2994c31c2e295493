#pragma once
// The background set of a level (template "BG1"): scaled to the camera, it shows
// the background the player chose on the map.
#include <vector>

#include "platform/GameObject.hpp"

namespace gr {

class Camera;

class Backgrounds : public Component {
    GR_COMPONENT(Backgrounds)
public:
    std::vector<Ref<GameObject>> bgs;
    Ref<Camera> camera;

    void fields(FieldVisitor& v) override;
    void start() override;
    void ShowBg();
};

}  // namespace gr
