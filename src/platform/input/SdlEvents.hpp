#pragma once
// SDL events to the engine: quit, mouse, fingers, keys, the accelerometer, the
// first game controller, and the app's background / foreground events.
#include <SDL_video.h>

#include "platform/Math.hpp"

union SDL_Event;

namespace gr {

class World;

struct SdlEvents {
    // Hints, the app-event filter, and (with a display) controllers, sensors and haptics.
    static void initSubsystems(bool headless);
    // Drains SDL's queue into the world's input; false when the player closed the game.
    // While the app is in the background it waits here, so nothing is drawn.
    static bool pump(World& world);
    static void translate(World& world, const SDL_Event& e);
    static void waitForVsync(World& world);

    // The mobile systems deliver app events through a filter, some of them from
    // their own thread: on the main thread they are handled at once, from another
    // they are left in the queue for pump().
    static int appEventFilter(void* userdata, SDL_Event* e);

    // A short rumble of the game controller, or else of the first haptic device.
    static bool rumble(int milliseconds);

    // Accelerometer reading (m/s², device axes, SDL's sign) to the engine's
    // acceleration in g, x to the screen's right and y to its top.
    static Vec3 accelerationFromSensor(const float data[3], SDL_DisplayOrientation orientation);
    // Controller stick axes to -1..1 with y up.
    static Vec2 stickFromAxes(int x, int y);
};

}  // namespace gr
