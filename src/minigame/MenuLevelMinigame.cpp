/*
 * Loads the "Begin" scene on ClickHome, which is also registered for calls by name.
 */
#include "minigame/MenuLevelMinigame.hpp"

#include "platform/Methods.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void MenuLevelMinigame::ClickHome() { world().loadScene("Begin"); }

GR_REGISTER_COMPONENT(MenuLevelMinigame);
GR_METHOD(MenuLevelMinigame, ClickHome);

}  // namespace gr
