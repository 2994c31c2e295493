#pragma once
// A touch controller variant: the fish swims in the direction of the finger's motion.
#include "platform/GameObject.hpp"

namespace gr {

class GameManager;

class FishPlayerNew : public Component {
    GR_COMPONENT(FishPlayerNew)
public:
    Vec3 positionPrev, positionNext;
    bool quayDau = false;
    Vec2 taget, velocity, deriction, origin;
    float speed = 5;
    float centerDauXXuoi = 0, centerDauXNguoc = 0, centerXXuoi = 0, centerXNguoc = 0;
    int maxScore = 0;
    bool stopMove = false, stopMoveTouch = false;
    Ref<GameObject> joyStick;
    float timeUpSpeed = 8;
    bool isUpSpeed = false;
    Vec2 touchPosition;
    Ref<GameManager> gameManager;
    Ref<GameObject> touchPointTransform;
    Ref<GameObject> dauGameObject;

    void fields(FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override {}
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerExit(Collider2D& other) override;
};

}  // namespace gr
