#pragma once
// The lantern spawner of a dark level, on "AddLight": every 0.1 s, while the
// player's cone is at its minimum and fewer than numberBongDen lanterns swim,
// one more lantern fish comes in from the left or the right.
#include "platform/GameObject.hpp"
#include "platform/Random.hpp"

namespace gr {

class AddLightScript : public Component {
    GR_COMPONENT(AddLightScript)
public:
    static constexpr const char* ObjectName = "AddLight";
    Ref<GameObject> bongdenPrefab;
    int numberBongDen = 1;
    int numberBongDencurnet = 0;

    void fields(FieldVisitor& v) override;
    void awake() override;
    void start() override;
    Routine BeginCheckEndGame();
    Routine Wait();
    void Check();
    GameObject* addBongDen(int x);

    // The spawner on "AddLight", or nullptr.
    static AddLightScript* find(World& w);
    // The draws of the light (lantern places, lantern and flower wander): a stream
    // of its own, seeded from the world's seed, so that the lights never shift the
    // draws of the fish spawners. The world's own stream where there is no spawner.
    static Random& random(World& w);
    Random& stream() { return random_; }

private:
    Random random_;
};

}  // namespace gr
