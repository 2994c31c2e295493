#pragma once
// What a lantern fish and a glow flower share: a slow wander between random
// targets inside ±maxX/100 by ±maxY/100 of the level's centre, steered like the
// computer fish, and a reaction to the player's fish touching it.
#include "platform/GameObject.hpp"
#include "platform/Random.hpp"

namespace gr {

class AddLightScript;

class LightCreature : public Component {
public:
    float speed = 1;
    Vec3 taget;
    float maxX = 6.5f;
    float maxY = 6;
    Vec2 velocity;

    void fields(FieldVisitor& v) override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(Collider2D& other) override;


protected:
    // The player's fish touched it (once: it is gone afterwards).
    virtual void touched() = 0;

private:
    Vec3 newTarget(float z);
    // AddLightScript::random, with the spawner found again only when the tree changed.
    Random& random();
    Ref<AddLightScript> spawner_;
    unsigned long long spawnerVersion_ = 0;
};

}  // namespace gr
