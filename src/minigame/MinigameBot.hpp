#pragma once
// The minigame's play-test bot (gulpreef --autoplay on a minigame level): it
// draws the level's own hint through the real input path (press, moves, lift)
// and watches whether the glass fills before the restart countdown reloads the
// level. Its report is one line: level, filled or not, seconds, grade.
#include <string>
#include <vector>

#include "platform/Math.hpp"
#include "platform/Object.hpp"

namespace gr {

class World;
class GameManager_SaveFish;

struct MinigameResult {
    std::string level;
    bool filled = false;
    bool restarted = false;  // the countdown reloaded the level
    double seconds = 0;      // game seconds from the level's start to the win, or to the end of the run
    int fishSeconds = -1;    // the fish's own count when it landed (the graded time)
    std::string grade;       // the word shown, empty without a win
    int coins = 0;
    std::string line() const;
};

class MinigameBot {
public:
    enum class Stroke {
        Hint,    // every hint of the level, one line each
        None,    // draw nothing
        Corner,  // one short stroke in the lower-left corner
    };
    MinigameBot(World& world, Stroke stroke, double timeLimit);

    bool stopOnResult = true;  // end the run once the fish has landed (else at the time limit)
    bool stopOnFill = false;   // end it as soon as the glass is full

    // Feeds this frame's input; false once the run is over.
    bool beforeFrame();
    MinigameResult result() const { return result_; }
    // Ends the run where it stands (the program stopped it first).
    void finish();

    // A whole run in a world of its own, headless.
    static MinigameResult play(const std::string& scene, Stroke stroke, double timeLimit = 30, unsigned seed = 1,
                               bool stopOnFill = false);
    // "hint", "none" or "corner"; anything else reads as the hint.
    static Stroke strokeNamed(const std::string& name);
    static bool isMinigameScene(World& world);

private:
    World& w_;
    Stroke stroke_;
    double timeLimit_;
    double start_ = 0;
    long long frame_ = 0;
    Ref<GameManager_SaveFish> gm_;
    std::vector<std::vector<Vec2>> strokes_;  // screen pixels, bottom-left origin
    std::size_t stroke_i_ = 0, point_i_ = 0;
    int phase_ = 0;  // 0 waiting, 1 pressed, 2 lifted
    bool done_ = false;
    double wonAt_ = -1, landedAt_ = -1;
    MinigameResult result_;

    void plan();
};

}  // namespace gr
