#pragma once
// What the minigame asks of the liquid particle layer, one place per call. The
// layer's components are reached by method name on the object that carries
// them, so a level without water (or a layer not linked in) still plays.
#include <string>

#include "platform/Math.hpp"

namespace gr {

class GameObject;

namespace liquid {

// The emitter on this object starts pouring. False (and an error line) when
// nothing on it pours.
bool startPouring(GameObject* emitter);
// The particle carried by this object stops taking part (drains, hot surfaces).
bool switchOff(GameObject* particle);
// The colour the emitter gives the particles it makes from now on.
bool setFillColor(GameObject* emitter, Color c);
// A cloned "DynamicParticle": its lifetime in seconds and its state by name
// ("water", "steam", "lava", ...).
bool setLifetime(GameObject* particle, float seconds);
bool setState(GameObject* particle, const std::string& state);

std::string colorText(Color c);  // "#rrggbbaa"

}  // namespace liquid
}  // namespace gr
