#pragma once
// Touch steering of the player's fish, and its facing for every control type.
// Under touch control a drag carries the fish with the finger's motion one to one
// (the touch marker jumps to the finger and the fish rides on it); lifting the
// finger leaves the fish where it is.
#include "core/PlayerFishBase.hpp"

namespace gr {

class FishPlayerScript : public PlayerFishBase {
    GR_COMPONENT(FishPlayerScript)
public:
    Vec2 touchPositionPrev;
    float smoothing = 5;
    Vec2 origin, direction, smoothDirection;
    Vec3 oldPosition;

    void fields(FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void update() override;
    void MoveTouchOutScene();
    void ChangeSize();
};

}  // namespace gr
