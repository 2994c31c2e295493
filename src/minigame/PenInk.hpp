#pragma once
// The ink left in the pen, shown on the pen slider: every drawn line uses up
// its length out of `inkLength` world units. The drawing controller stops
// adding points once the slider reads 0.
#include "platform/GameObject.hpp"

namespace gr {

class GameManager_SaveFish;
class Slider;

class PenInk : public Component {
    GR_COMPONENT(PenInk)
public:
    float inkLength = 12.0f;
    Ref<GameManager_SaveFish> gm;
    Ref<Slider> slider;

    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;

    float used() const { return used_; }

private:
    float finished_ = 0;  // length of the lines already finished
    std::size_t lines_ = 0;
    float used_ = 0;
};

}  // namespace gr
