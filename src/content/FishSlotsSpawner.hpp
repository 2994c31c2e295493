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
    GameObject* addFish1(float x) { return addFish(1, x); }
    GameObject* addFish2(float x) { return addFish(2, x); }
    GameObject* addFish3(float x) { return addFish(3, x); }
    GameObject* addFish4(float x) { return addFish(4, x); }
    GameObject* addFish5(float x) { return addFish(5, x); }
    // The factor a slot's clones are scaled by, the last change made to a clone.
    virtual float slotScale(int /*slot*/) const { return 1.0f; }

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

// The first members: four slots, fish from x = ±15 at whole heights -5…4.
class IntegerRowSpawner : public FishSlotsSpawner {
public:
    int slotCount() const override { return 4; }

protected:
    float spawnX() const override { return 15; }
    float drawY() override;
};

// Levels 5–6 and 9–10: integer rows from x = ±15; slots 1–2 swim at speed 1 or 2.
class SpeedRowSpawner : public IntegerRowSpawner {
public:
    int maxX = 15;  // fixed

protected:
    float spawnX() const override { return float(maxX); }
    void adjust(int slot, GameObject* clone) override;
};

// Levels 11–14: anywhere in a 17 × 8 box, which is also the fish's roaming box;
// slots 1–2 swim at speed 1 or 2.
class BoxSpawner : public FishSlotsSpawner {
public:
    float maxX = 17.0f, maxY = 8.0f;  // fixed
    int slotCount() const override { return 4; }

protected:
    float spawnX() const override { return maxX; }
    float drawY() override { return world().random.range(-maxY, maxY); }
    void adjust(int slot, GameObject* clone) override;
};

// Levels 19–40: five slots from x = ±maxX at any height within ±maxY; the later
// slots can be scaled for the level.
class WideSpawner : public FishSlotsSpawner {
public:
    float maxX = 12.0f, maxY = 8.0f;
    float myScale = 1.0f;
    int slotCount() const override { return 5; }

protected:
    float spawnX() const override { return maxX; }
    float drawY() override { return world().random.range(-maxY, maxY); }
};

}  // namespace gr
