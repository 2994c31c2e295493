#pragma once
// What the play-test bot sees of a level: the items worth taking, and the
// creatures and hazards to keep away from right now, plus the few objects it
// asks for by name each frame.
//
// Which components are where only changes with the hierarchy, so one walk of the
// scene finds them all and the lists are kept until the world's hierarchy version
// or its object count moves (a copy made from a template adds objects without
// touching the version). The values the bot reads from them are read live.
#include <cstddef>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Math.hpp"

namespace gr {

class BongDenScript;
class CaGai;
class Component;
class FishAddLife;
class GameManager;
class GameObject;
class HealthScript;
class HoaSangScript;
class Joystick;
class LightScript;
class SaoBienScript;
class TraiNewScript;
class World;

class BotSight {
public:
    explicit BotSight(World& w) : w_(w) {}

    // Adds the items that help (slow, speed, a life while one is missing, 1-up, pearls)
    // to `goals`, and jellyfish, spiny fish with their spines out and clams about to
    // snap to `hazards` (where, how far they reach).
    void itemsAndCreatures(const HealthScript& player, std::vector<Vec2>& goals,
                           std::vector<std::pair<Vec2, float>>& hazards);

    // The live ones on active objects, in hierarchy order.
    const std::vector<SaoBienScript*>& starfish();
    const std::vector<BongDenScript*>& lanterns();
    const std::vector<HoaSangScript*>& glowFlowers();

    GameManager* gameManager();   // GameManager::find
    LightScript* light();         // LightScript::find
    GameObject* tutorialButton();  // the tutorial overlay's "Got it!", active or not
    HealthScript* player();        // the object tagged Player's HealthScript
    Joystick* joystick();          // the first active one

    std::size_t rebuilds() const { return rebuilds_; }

private:
    void refresh();
    void walk(GameObject& o);

    // What a component type is to the bot; found once per type.
    enum Item : unsigned char { None, Slow, Speed, Up, Life, Pearl, Jelly, Spiny, Clam, ItemKinds };
    struct Kind {
        Item item = None;
        bool starfish = false, lantern = false, glowFlower = false, joystick = false;
    };
    const Kind& kindOf(Component* c);

    World& w_;
    unsigned long long version_ = 0;
    std::size_t objects_ = 0;
    std::size_t rebuilds_ = 0;
    std::unordered_map<const std::type_info*, Kind> kinds_;

    std::vector<Component*> items_[ItemKinds];
    std::vector<HealthScript*> spinyHealth_;  // beside items_[Spiny]
    std::vector<SaoBienScript*> starfish_;
    std::vector<BongDenScript*> lanterns_;
    std::vector<HoaSangScript*> glowFlowers_;
    GameManager* gameManager_ = nullptr;
    LightScript* light_ = nullptr;
    GameObject* tutorialButton_ = nullptr;
    Joystick* joystick_ = nullptr;
    GameObject* playerObject_ = nullptr;
    HealthScript* playerHealth_ = nullptr;
};

}  // namespace gr
