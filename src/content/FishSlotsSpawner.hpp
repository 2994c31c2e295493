#pragma once
// The shared design of the level spawners on "AddFish": four or five fish slots,
// each a template at a size level with a cap on live fish, topped up by at most
// one fish per slot every 0.1 s of game time. The spawner also publishes the
// level's target and the size levels of slots 3 and 4, the player's growth steps.
#include <array>

#include "platform/GameObject.hpp"
#include "platform/World.hpp"

namespace gr {

class FishSlotsSpawner : public Component {
public:
    static constexpr int kMaxSlots = 5;
    std::array<Ref<GameObject>, kMaxSlots> fishPrefab;
    std::array<int, kMaxSlots> numberFish{};        // caps
    std::array<int, kMaxSlots> numberFishCurnet{};  // live fish per slot
    std::array<int, kMaxSlots> scoreFish{};         // size level of each slot's fish
    int maxScoreFishPlayer = 0;

    virtual int slotCount() const = 0;
    void fields(FieldVisitor& v) override;
    void start() override;

    Routine BeginCheckEndGame();
    Routine Wait();
    virtual void Check();
    // Clones one fish of a slot (1-based) at horizontal position x.
    GameObject* addFish(int slot, float x);

protected:
    // The member's own fields, declared after the common ones.
    virtual void memberFields(FieldVisitor&) {}
    // Half-width of the spawn area: fish start at +X or -X.
    virtual float spawnX() const = 0;
    // Height of a new fish.
    virtual float drawY();
    // What the member changes on each clone of a slot.
    virtual void adjust(int /*slot*/, GameObject* /*clone*/) {}
    void declareSlots(FieldVisitor& v, int slots);

    // The adjustments of the member table.
    void speed1or2(GameObject* clone);
    void setSpeed(GameObject* clone, float speed);
    void box(GameObject* clone, float maxX, float maxY);
    void light(GameObject* clone, const struct MaterialRef& material);
    void scale(GameObject* clone, float factor);
    int currentLevel() const;
};

// Integer spawn heights -5…4, the first members' rule.
class IntegerRowSpawner : public FishSlotsSpawner {
protected:
    float drawY() override;
};

}  // namespace gr
