#pragma once
// The fish-choice popup of an ocean level: play an owned fish, or buy a locked one
// with coins. fishPlayers are the level's eight player objects, one per fish index.
#include <vector>

#include "platform/GameObject.hpp"

namespace gr {

class PopupChooseFish : public Component {
    GR_COMPONENT(PopupChooseFish)
public:
    static constexpr int fishCount = 8;

    std::vector<Ref<GameObject>> fishPlayers;
    std::vector<int> pricesFish;

    void fields(FieldVisitor& v) override;
    void awake() override;
    void start() override;

    void ChooseFish(int index);
    void Close();

    int price(int index) const;
    static bool owned(World& world, int index);
    // The stored fish in use, 0 when it is not a fish index.
    static int storedIndex(World& world);

private:
    void play(int index);
};

}  // namespace gr
