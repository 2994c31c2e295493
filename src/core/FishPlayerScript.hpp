#pragma once
// Touch steering of the player's fish, and its facing for every control type.
// Under touch control a drag carries the fish with the finger's motion one to one
// (the touch marker jumps to the finger and the fish rides on it); lifting the
// finger leaves the fish where it is.
#include "platform/GameObject.hpp"

namespace gr {

class GameManager;

class FishPlayerScript : public Component {
    GR_COMPONENT(FishPlayerScript)
public:
    Vec3 positionPrev;
    Vec3 positionNext;
    bool quayDau = false;
    Vec2 taget, velocity, deriction;
    float speed = 5;
    float centerDauXXuoi = 0, centerDauXNguoc = 0;
    float centerXXuoi = 0, centerXNguoc = 0;
    int maxScore = 0;
    bool stopMove = false;
    bool stopMoveTouch = false;
    Ref<GameObject> joyStick;
    float timeUpSpeed = 8;
    bool isUpSpeed = false;
    Vec2 touchPosition, touchPositionPrev;
    Ref<GameManager> gameManager;
    Ref<GameObject> touchPointTransform;
    Ref<GameObject> dauGameObject;
    float smoothing = 5;
    Vec2 origin, direction, smoothDirection;
    Vec3 oldPosition;

    void fields(FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerExit(Collider2D& other) override;
    void MoveTouchOutScene();
    void ChangeSize();
};

}  // namespace gr
