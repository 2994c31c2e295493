#pragma once
// The minigame's level-select grid: the buttons (named "1", "2", ... by
// LevelCounter) open when the key of their name holds 1, show the stars stored
// under "Star" and their name, and play their level.
#include "platform/GameObject.hpp"

namespace gr {

class LevelSelectMinigame : public Component {
    GR_COMPONENT(LevelSelectMinigame)
public:
    void start() override;
    void lateUpdate() override;

    void Refresh();
    void Play(const std::string& level);

    static bool unlocked(World& w, const std::string& level);

private:
    bool bound_ = false;
};

}  // namespace gr
