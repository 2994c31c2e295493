#pragma once
// The slow item: roams its box until the player's mouth takes it, then freezes
// every fish on screen for timeStop seconds.
#include "platform/GameObject.hpp"

namespace gr {

class SlowItem : public Component {
    GR_COMPONENT(SlowItem)
public:
    Ref<GameObject> prefabPraticle;
    float speed = 1;
    float maxX = 6, maxY = 4, minX = -6, minY = -4;
    float timeStop = 3;
    Ref<GameObject> prefabFrost;  // glints on each frozen fish while it is frozen

    void fields(FieldVisitor& v) override;
    void awake() override;
    void start() override { ResetTarget(); }
    void update() override;
    void onTriggerEnter(Collider2D& other) override;

    void ResetTarget();
    void WalkToCoordinate(Vec3 startPos1, Vec3 endPos1);
    void AddPraticleSlow();
    void SlowAllFishInScene();
    Vec3 currentTarget() const { return target; }

private:
    bool taken_ = false;  // one pick-up, whatever else touches it this frame
    Vec3 target;
};

}  // namespace gr
