/*
 * Wraps each request to the liquid layer in a call by method name with one text argument. All of
 * them go through callOnAny, and a null object simply yields false.
 */
#include "minigame/LiquidCalls.hpp"

#include <cmath>
#include <cstdio>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Methods.hpp"

namespace gr::liquid {

namespace {

// Stops at the first live component that accepts the method, so at most one of them answers. Only
// startPouring asks for an error line when none does.
bool callOnAny(GameObject* g, const char* method, const std::string& arg, bool reportMissing) {
    if (!g) return false;
    for (auto& c : g->components())
        if (c->alive() && Methods::call(c.get(), method, arg)) return true;
    if (reportMissing) Log::error(std::string("nothing on ") + g->path() + " answers " + method);
    return false;
}

}  // namespace

bool startPouring(GameObject* emitter) { return callOnAny(emitter, "StartEmit", {}, true); }

bool switchOff(GameObject* particle) { return callOnAny(particle, "SwitchOff", {}, false); }

bool setFillColor(GameObject* emitter, Color c) { return callOnAny(emitter, "SetFillColor", colorText(c), false); }

bool setLifetime(GameObject* particle, float seconds) {
    return callOnAny(particle, "SetLifetime", std::to_string(seconds), false);
}

bool setState(GameObject* particle, const std::string& state) { return callOnAny(particle, "SetState", state, false); }

std::string colorText(Color c) {
    // Clamps to 0..1 before scaling and rounding: 0.5 becomes 127.5, then 128, so half-transparent
    // red reads "#ff000080".
    auto byte = [](float v) { return int(std::lround(std::fmin(1.0f, std::fmax(0.0f, v)) * 255)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

}  // namespace gr::liquid
