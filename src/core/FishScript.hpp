#pragma once
// Movement of a computer fish: it wanders from one random target point of its
// roaming box to the next, steering through its physics body. A fish bitten by
// the player swims to the player and shrinks in the 0.1 s before it goes.
#include "platform/GameObject.hpp"

namespace gr {

class GameManager;
class HealthScript;
class Rigidbody2D;

class FishScript : public Component {
    GR_COMPONENT(FishScript)
public:
    Vec2 taget;
    Vec2 deriction;
    Vec2 velocity;
    Vec2 velocityNew;
    float speed = 1;
    Vec3 positionPrev;
    bool quayDau = false;
    float centerDauXXuoi = 0, centerDauXNguoc = 0;
    float centerXXuoi = 0, centerXNguoc = 0;
    bool inGroup = false;
    bool stopMove = false;
    float maxX = 6.5f, maxY = 6.0f;
    int intelligence = 0;
    bool isdanger = false;
    float timeQuayDau = 0;
    float timeStop = 0;
    Ref<GameManager> gameManager;
    Ref<GameObject> playerGameObject;
    Ref<GameObject> dauTransform;
    Ref<GameObject> myTransform;
    Vec2 myVelocity;
    Ref<HealthScript> myHealthScript;

    void fields(FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerExit(Collider2D& other) override;

    // The direction of a, scaled by min(maxLength / |a|², 1); zero when |a| ≤ 1e-5.
    static Vec2 TruncateVector(Vec2 a, float maxLength);
    static Vec2 Bezier2(Vec2 start, Vec2 control, Vec2 end, float t);
    void slow();

    // A new target: near the group's target for a member, anywhere in the box otherwise.
    void newTarget();
    void faceLeft();
    void faceRight();
};

}  // namespace gr
