#pragma once
// The pause button in the play field: a world-space sprite with a 2D collider.
#include "platform/GameObject.hpp"

namespace gr {

class MenuPlayingScript : public Component {
    GR_COMPONENT(MenuPlayingScript)
public:
    Ref<GameObject> pausePopUp;
    bool isPause = false;
    float time = 0, timeRemoveAd = 0;

    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;
};

}  // namespace gr
