#pragma once
// The main menu's leaderboard and achievements buttons. No online service stands
// behind them: unless "ShowGoogleLeaderboard" is switched on, both are hidden, so
// the player never meets a button that does nothing.
#include "platform/GameObject.hpp"

namespace gr {

class Button;

class ShowLeaderBoardBegin : public Component {
    GR_COMPONENT(ShowLeaderBoardBegin)
public:
    Ref<Button> btLeaderBoard, btArchiment;

    void fields(FieldVisitor& v) override;
    void start() override;

    void ClickLeaderBoard() {}
    void ClickArchiment() {}
};

}  // namespace gr
