#pragma once
// A touch controller variant: the fish swims in the direction of the finger's motion.
#include "core/PlayerFishBase.hpp"

namespace gr {

class FishPlayerNew : public PlayerFishBase {
    GR_COMPONENT(FishPlayerNew)
public:
    Vec2 origin;  // the finger's world position in the previous frame

    void fields(FieldVisitor& v) override;
    void awake() override { findParts(); }
    void start() override;
    void update() override;
    void fixedUpdate() override {}
};

}  // namespace gr
