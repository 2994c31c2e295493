#pragma once
// The glass of a minigame level. The liquid layer's fill check calls nextScene()
// when the glass holds enough water: the level is stored as solved with its stars,
// the level-complete display shows them and the camera's win effects play.
#include <string>

#include "platform/GameObject.hpp"

namespace gr {

class GameManager_SaveFish;

class GlassFill : public Component {
    GR_COMPONENT(GlassFill)
public:
    Ref<GameManager_SaveFish> gm;
    int Star = 3;

    void fields(FieldVisitor& v) override;
    void start() override;

    void nextScene();
    void Check() {}

    bool won() const { return won_; }
    static std::string solvedKey(World& w, const std::string& scene);

private:
    bool won_ = false;
};

}  // namespace gr
