/*
 * Writes start values into the store: awake sets two keys to 0, and start sets the level key to 40
 * when isShowAllLevel is on.
 */
#include "core/SetDefaultValueBegin.hpp"

#include "core/MyConstan.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void SetDefaultValueBegin::awake() {
    world().store.setInt(MyConstan::Key_Is_Google_Analytic, 0);
    world().store.setInt(MyConstan::Key_Show_Google_Leaderboard, 0);
}

void SetDefaultValueBegin::start() {
    if (isShowAllLevel) world().store.setInt(MyConstan::KeyLevel, 40);
}

GR_REGISTER_COMPONENT(SetDefaultValueBegin);

}  // namespace gr
