/*
 * Decides once, at start, whether the leaderboard and achievements buttons are live or hidden. A
 * non-zero stored setting wires both to their handlers, which are empty; zero deactivates their
 * objects. A later change of the setting has no effect on a component that has already started.
 */
#include "menus/options/ShowLeaderBoardBegin.hpp"

#include "core/MyConstan.hpp"
#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"
#include "platform/ui/Button.hpp"

namespace gr {

void ShowLeaderBoardBegin::fields(FieldVisitor& v) {
    v("btLeaderBoard", btLeaderBoard);
    v("btArchiment", btArchiment);
}

void ShowLeaderBoardBegin::start() {
    const bool on = world().store.getInt(MyConstan::Key_Show_Google_Leaderboard) != 0;
    if (on) {
        // Each button is tested on its own, so a scene may hold just one of them.
        if (btLeaderBoard) btLeaderBoard->addListener([this] { ClickLeaderBoard(); });
        if (btArchiment) btArchiment->addListener([this] { ClickArchiment(); });
        return;
    }
    if (btLeaderBoard) btLeaderBoard->gameObject()->setActive(false);
    if (btArchiment) btArchiment->gameObject()->setActive(false);
}

GR_REGISTER_COMPONENT(ShowLeaderBoardBegin);
GR_METHOD(ShowLeaderBoardBegin, ClickLeaderBoard);
GR_METHOD(ShowLeaderBoardBegin, ClickArchiment);

}  // namespace gr
