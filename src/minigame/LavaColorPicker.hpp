#pragma once
// Lava taps: every 0.1 s the emitter takes a colour drawn from the list.
#include <vector>

#include "platform/GameObject.hpp"

namespace gr {

class LavaColorPicker : public Component {
    GR_COMPONENT(LavaColorPicker)
public:
    static constexpr float interval = 0.1f;
    std::vector<Color> Colors;
    Ref<GameObject> Spawner;

    void fields(FieldVisitor& v) override;
    void start() override;

    Color lastColor() const { return last_; }

private:
    Color last_{};
    Routine pick();
};

}  // namespace gr
