/*
 * Keeps each fish slot filled up to its cap. Two routines start each other in turn, and every
 * second half-step runs Check, which adds at most one fish per slot. addFish clones the slot's
 * template, then hands the clone to the subclass through adjust and slotScale. Slots count from 1,
 * while the arrays that hold their templates, caps, live counts and levels count from 0.
 */
#include "content/FishSlotsSpawner.hpp"

#include "core/FishScript.hpp"
#include "core/GameManager.hpp"
#include "core/HealthScript.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/World.hpp"

namespace gr {

namespace {
// Scene field names by index: entry 0 belongs to slot 1. With five names in each table,
// declareSlots must not be asked for more than 5.
constexpr const char* kPrefab[] = {"fishPrefab1", "fishPrefab2", "fishPrefab3", "fishPrefab4", "fishPrefab5"};
constexpr const char* kCap[] = {"numberFish1", "numberFish2", "numberFish3", "numberFish4", "numberFish5"};
constexpr const char* kLive[] = {"numberFish1curnet", "numberFish2curnet", "numberFish3curnet", "numberFish4curnet",
                                 "numberFish5curnet"};
constexpr const char* kLevel[] = {"scoreFish1", "scoreFish2", "scoreFish3", "scoreFish4", "scoreFish5"};
}  // namespace

void FishSlotsSpawner::declareSlots(FieldVisitor& v, int n) {
    for (int i = 0; i < n; ++i) v(kPrefab[i], fishPrefab[i]);
    for (int i = 0; i < n; ++i) v(kCap[i], numberFish[i]);
    for (int i = 0; i < n; ++i) v(kLive[i], numberFishCurnet[i]);
    for (int i = 0; i < n; ++i) v(kLevel[i], scoreFish[i]);
    v("maxScoreFishPlayer", maxScoreFishPlayer);
}

void FishSlotsSpawner::fields(FieldVisitor& v) {
    declareSlots(v, slotCount());
    memberFields(v);
}

void FishSlotsSpawner::start() { startRoutine("BeginCheckEndGame", BeginCheckEndGame()); }

Routine FishSlotsSpawner::BeginCheckEndGame() {
    co_await seconds(0.05f);
    startRoutine("Wait", Wait());
}

Routine FishSlotsSpawner::Wait() {
    co_await seconds(0.05f);
    // Refreshed before Check, so the pass works with the current value; without a GameManager the
    // last one stays.
    if (GameManager* gm = GameManager::find(world())) maxScoreFishPlayer = gm->maxScores;
    Check();
    startRoutine("BeginCheckEndGame", BeginCheckEndGame());
}

void FishSlotsSpawner::Check() {
    for (int slot = 1; slot <= slotCount(); ++slot) {
        if (numberFishCurnet[slot - 1] >= numberFish[slot - 1]) continue;
        float x = world().random.range(0, 1) == 1 ? spawnX() : -spawnX();
        addFish(slot, x);
        // Counted even when addFish returns null: a slot with cap 3 and no template logs three
        // errors and then goes quiet. The count only rises here, so a replacement comes only after
        // something else lowers it.
        numberFishCurnet[slot - 1] += 1;
    }
}

// The base keeps every fish at height 0 unless a subclass draws its own.
float FishSlotsSpawner::drawY() { return 0; }
float IntegerRowSpawner::drawY() { return float(world().random.range(-5, 4)); }

void SpeedRowSpawner::adjust(int slot, GameObject* clone) {
    if (slot <= 2) speed1or2(clone);
}

void BoxSpawner::adjust(int slot, GameObject* clone) {
    if (slot <= 2) speed1or2(clone);
    box(clone, maxX, maxY);
}

GameObject* FishSlotsSpawner::addFish(int slot, float x) {
    if (slot < 1 || slot > slotCount()) {
        Log::error(logLine(typeName(), " has no slot ", slot));
        return nullptr;
    }
    float y = drawY();
    GameObject* templ = fishPrefab[slot - 1].get();
    if (!templ) {
        Log::error(logLine(typeName(), " on ", gameObject()->path(), ": slot ", slot, " has no fish template"));
        return nullptr;
    }
    GameObject* clone = world().instantiate(templ, Vec3{x, y, -1});
    if (!clone) return nullptr;
    // Slot 1 gives the name "1001", slot 5 "1005".
    clone->name = std::to_string(1000 + slot);
    if (auto* h = clone->getComponent<HealthScript>()) h->level = scoreFish[slot - 1];
    adjust(slot, clone);
    // Comes after adjust and multiplies the size the clone has by then, so factor 1 changes
    // nothing.
    scale(clone, slotScale(slot));
    return clone;
}

void FishSlotsSpawner::speed1or2(GameObject* clone) {
    if (auto* f = clone->getComponent<FishScript>()) f->speed = world().random.range(0, 1) == 0 ? 1.0f : 2.0f;
}

void FishSlotsSpawner::setSpeed(GameObject* clone, float speed) {
    if (auto* f = clone->getComponent<FishScript>()) f->speed = speed;
}

void FishSlotsSpawner::box(GameObject* clone, float maxX, float maxY) {
    if (auto* f = clone->getComponent<FishScript>()) {
        f->maxX = maxX;
        f->maxY = maxY;
    }
}

void FishSlotsSpawner::light(GameObject* clone, const MaterialRef& material) {
    if (auto* r = clone->getComponent<SpriteRenderer>()) r->material = material;
}

void FishSlotsSpawner::scale(GameObject* clone, float factor) {
    clone->transform().setLocalScale(clone->transform().localScale() * factor);
}

int FishSlotsSpawner::currentLevel() const {
    GameManager* gm = GameManager::find(world());
    // Level 0 stands for no GameManager, so level tests in slotScale take their branch for
    // unlisted levels.
    return gm ? gm->level : 0;
}

}  // namespace gr
