#pragma once
// What the two touch controllers of the player's fish share: their fields, the
// parts they find, the speed boost, facing the motion, and the jellyfish flag.
#include "platform/GameObject.hpp"

namespace gr {

class GameManager;

class PlayerFishBase : public Component {
public:
    Vec3 positionPrev;
    Vec3 positionNext;
    bool quayDau = false;  // turned to face left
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
    Vec2 touchPosition;
    Ref<GameManager> gameManager;
    Ref<GameObject> touchPointTransform;
    Ref<GameObject> dauGameObject;

    void onTriggerEnter(Collider2D& other) override;
    void onTriggerExit(Collider2D& other) override;

protected:
    void declareShared(FieldVisitor& v);
    void findParts();     // the controller, the head, the touch marker
    void startShared();   // offsets, z = -1, the speed × 1.6
    void countBoost();    // a boost ends after 5 s counted in physics-step lengths
    void faceAndTrack();  // facing by horizontal motion, the previous position
    void track();         // the previous position only
};

}  // namespace gr
