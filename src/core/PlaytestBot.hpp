#pragma once
// The play-test bot (gulpreef --autoplay): it plays an ocean level through the
// real input path of the stored control type — touch drags, the on-screen stick
// or the tilt sensor — steering toward the nearest fish it may eat and away from
// bigger ones and bombs, until the level ends. A tool for tuning the levels.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/PlaytestBotContent.hpp"
#include "platform/Math.hpp"

namespace gr {

class GameObject;
class World;

struct BotResult {
    std::string level;  // the scene
    bool ended = false;
    bool won = false;
    int score = 0;
    int lives = 0;
    double seconds = 0;  // game time played
    std::string line() const;
};

class PlaytestBot {
public:
    explicit PlaytestBot(World& world, double timeLimit = 300);
    // Queues this frame's input; false once the level has ended or the time is up.
    bool beforeFrame();
    BotResult result() const;

    // Plays a level headless without drawing; the result once it ends.
    static BotResult play(const std::string& scene, unsigned seed, double timeLimit = 300, int controlType = 1);

    float maxSpeed = 5.5f;  // world units per second a finger drags at

private:
    Vec2 steer();  // desired velocity in world units per second
    // In a dark level with the light low: the nearest lantern or glow flower in view.
    bool lightGoal(Vec2 me, Vec2& goal);
    void touch(Vec2 velocity);
    void stick(Vec2 velocity);
    void tilt(Vec2 velocity);
    void release();
    bool closeTutorial();  // true while the level's tutorial overlay holds play

    World& w_;
    double timeLimit_;
    double startTime_ = -1;
    enum class Grip { None, Pressed, Carrying } grip_ = Grip::None;
    Vec2 finger_;
    bool done_ = false;
    BotResult result_;
    int tutorialWait_ = 0;  // frames since the bot tapped the overlay's button
    Vec2 wander_;
    std::unordered_map<const GameObject*, Vec2> lastSeen_, seenNow_;  // where each threat was a frame ago, and is now
    BotSight sight_;
    // steer()'s lists, kept to spare the allocations each frame
    struct Threat {
        Vec2 at;
        float radius;
    };
    std::vector<Threat> threats_;
    std::vector<Vec2> food_;
    std::vector<std::pair<Vec2, float>> hazards_;
};

}  // namespace gr
