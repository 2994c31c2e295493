#pragma once
// The bar that fills toward the target score (x scale = score / target).
#include "platform/GameObject.hpp"

namespace gr {

class GameManager;

class ScoreBarScript : public Component {
    GR_COMPONENT(ScoreBarScript)
public:
    Ref<GameObject> fishPlayer;
    Ref<GameObject> addFish;
    Ref<GameManager> gameManager;

    void fields(FieldVisitor& v) override;
    void start() override;
    void MyUpdate();
};

}  // namespace gr
