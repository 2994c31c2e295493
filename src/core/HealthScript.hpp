#pragma once
// Size level, eating, scoring, lives and growth of every fish of an ocean level.
// A fish whose head ("dau") touches the body of a fish of strictly lower level eats it.
#include "platform/GameObject.hpp"

namespace gr {

class Animator;
class GameManager;
class FishScript;

class HealthScript : public Component {
    GR_COMPONENT(HealthScript)
public:
    int level = 1;
    int scores = 0;
    Ref<Animator> anim;
    Ref<GameObject> myAnimation;
    bool dopmoi = false;
    bool die = false;
    bool die1 = false;
    bool isCaGai = false;
    int lifes = 3;
    float timeLifeDelay = 3;
    float timeLifeDelayNow = 0;
    Ref<GameObject> scoreFishPrefab;
    int levelBienHinh = 0;
    float scaleWold = 0.7f;
    Vec3 scale1{0, 0, 0};
    Vec3 scale2{0, 0, 0};
    Ref<GameObject> dau;
    Ref<GameManager> gameManager;
    Ref<FishScript> fishScript;
    float sizeOld = 0;
    float s = 0;

    void fields(FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void onTriggerEnter(Collider2D& other) override;

    void checkAddFish(HealthScript* healthScriptPlayer, GameObject* gameobject1);
    void checkBiDop();
    void checkDeleteFish(GameObject* gameObject);
    void addSoundBienHinh();
    void ChangeAnimation(bool dopMoi);
    bool CheckParamInAnim(const std::string& name);
    void ChangeSize();
    void ChangeSize2();
    void ReSet() {}
    // Levels 23–24 keep the first step's size at the second step.
    static bool secondStepKeepsFirstSize(int level) { return level == 23 || level == 24; }

    Routine WaitTimeLifeDelay(float t);
    Routine WaitTimeLifeDelay1(float t);
    Routine CheckAnimation(float t);
    Routine CheckAnimation1(float t);

private:
    void loseLife();
    void animationUpdate();
    bool levelEnded() const;
};

}  // namespace gr
