#pragma once
// The stranded fish of a minigame level: it brings in the level's interface and
// background, counts the seconds, and at the win jumps into the glass and
// announces the grade of the time it took.
#include <string>
#include <vector>

#include "platform/GameObject.hpp"

namespace gr {

class SpriteRenderer;

namespace minigame {
struct Grade {
    int coins;
    const char* word;
};
// The reward for a level solved in that many whole seconds.
Grade gradeFor(int seconds);
}  // namespace minigame

class FishMinigame : public Component {
    GR_COMPONENT(FishMinigame)
public:
    static constexpr float jumpDelay = 1.0f;
    static constexpr float jumpSeconds = 2.0f;

    Ref<GameObject> waypointsPath;
    std::vector<Vec3> waypoints;
    Ref<SpriteRenderer> spriteRenderer;
    Ref<GameObject> textThank;
    int time = 0;

    void fields(FieldVisitor& v) override;
    void start() override;

    void OnCompleteLevelMinimgame();
    void Jump();
    void CompleteMovePath();

private:
    Routine countSeconds();
    bool jumped_ = false;
};

}  // namespace gr
