#pragma once
// The lantern spawner of a dark level, on "AddLight": every 0.1 s, while the
// player's cone is at its minimum and fewer than numberBongDen lanterns swim,
// one more lantern fish comes in from the left or the right.
#include "platform/GameObject.hpp"

namespace gr {

class AddLightScript : public Component {
    GR_COMPONENT(AddLightScript)
public:
    static constexpr const char* ObjectName = "AddLight";
    Ref<GameObject> bongdenPrefab;
    int numberBongDen = 1;
    int numberBongDencurnet = 0;

    void fields(FieldVisitor& v) override;
    void start() override;
    Routine BeginCheckEndGame();
    Routine Wait();
    void Check();
    GameObject* addBongDen(int x);

    // The spawner on "AddLight", or nullptr.
    static AddLightScript* find(World& w);
};

}  // namespace gr
