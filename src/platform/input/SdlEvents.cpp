/*
 * Turns SDL's event queue into calls on the world's Input and on Device. initSubsystems comes
 * first: it sets the hints, installs the filter and opens the accelerometer. pump then drains the
 * queue and hands each event to translate. App events take one of two paths, straight from the
 * filter on the main thread or later through translate, and both end in handleAppEvent. The open
 * devices are file-wide variables shared by translate and rumble, with one controller open at a
 * time.
 */
#include "platform/input/SdlEvents.hpp"

#include <SDL.h>

#include <algorithm>

#include "platform/Device.hpp"
#include "platform/Log.hpp"
#include "platform/World.hpp"

namespace gr {

namespace {
// The devices SDL opened for us; one game runs per process.
SDL_threadID g_mainThread = 0;
SDL_GameController* g_controller = nullptr;
// Instance id of the open controller, matched against the id in its axis and removal events; -1
// while none is open.
SDL_JoystickID g_controllerId = -1;
SDL_Sensor* g_accelerometer = nullptr;
SDL_SensorID g_accelerometerId = -1;
SDL_Haptic* g_haptic = nullptr;
bool g_hapticTried = false;

bool isAppEvent(Uint32 type) {
    return type == SDL_APP_WILLENTERBACKGROUND || type == SDL_APP_DIDENTERBACKGROUND ||
           type == SDL_APP_WILLENTERFOREGROUND || type == SDL_APP_DIDENTERFOREGROUND ||
           type == SDL_APP_TERMINATING || type == SDL_APP_LOWMEMORY;
}

void handleAppEvent(Uint32 type) {
    switch (type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: Device::enterBackground(); break;
    case SDL_APP_DIDENTERFOREGROUND: Device::enterForeground(); break;
    case SDL_APP_TERMINATING: Device::terminating(); break;
    case SDL_APP_LOWMEMORY: Log::info("the system is low on memory"); break;
    default: break;  // WILLENTERFOREGROUND: wait until we are really back
    }
}

// Stops at the first accelerometer that opens; one that fails to open leaves the pointer null and
// the search goes on.
void openAccelerometer() {
    for (int i = 0; i < SDL_NumSensors() && !g_accelerometer; ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        g_accelerometer = SDL_SensorOpen(i);
        if (g_accelerometer) g_accelerometerId = SDL_SensorGetInstanceID(g_accelerometer);
    }
}

// Does nothing while a controller is open, so a second one is ignored until closeController
// searches again.
void openController(int deviceIndex, Input& in) {
    if (g_controller || !SDL_IsGameController(deviceIndex)) return;
    g_controller = SDL_GameControllerOpen(deviceIndex);
    if (!g_controller) return;
    g_controllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(g_controller));
    const char* name = SDL_GameControllerName(g_controller);
    Log::info(std::string("game controller connected: ") + (name ? name : "(unnamed)"));
    in.setGamepadConnected(true);
    // Read the stick now: one already held over sends no motion event until it moves.
    in.setGamepadStick(SdlEvents::stickFromAxes(SDL_GameControllerGetAxis(g_controller, SDL_CONTROLLER_AXIS_LEFTX),
                                                SDL_GameControllerGetAxis(g_controller, SDL_CONTROLLER_AXIS_LEFTY)));
}

// The pointer is cleared before the loop because openController returns early while it is set. The
// disconnection is reported first, so a replacement found in the loop leaves the input connected.
void closeController(Input& in) {
    SDL_GameControllerClose(g_controller);
    g_controller = nullptr;
    g_controllerId = -1;
    Log::info("game controller disconnected");
    in.setGamepadConnected(false);
    for (int i = 0; i < SDL_NumJoysticks() && !g_controller; ++i) openController(i, in);
}
}  // namespace

void SdlEvents::initSubsystems(bool headless) {
    // We map the mouse to the first touch ourselves; SDL's own emulation would double it.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The accelerometer comes through the sensor API, not as a pretend joystick.
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    // Must run on the main thread, and before the filter is installed, since the filter compares
    // against this id.
    g_mainThread = SDL_ThreadID();
    SDL_SetEventFilter(&SdlEvents::appEventFilter, nullptr);
    if (headless) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::info(std::string("no game controllers: ") + SDL_GetError());
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) openAccelerometer();
    SDL_InitSubSystem(SDL_INIT_HAPTIC);  // optional; vibrate() does nothing without it
}

// Returning 1 keeps the event in the queue and 0 drops it, so an app event handled here doesn't
// reach translate as well.
int SdlEvents::appEventFilter(void*, SDL_Event* e) {
    if (!e || !isAppEvent(e->type)) return 1;
    if (SDL_ThreadID() != g_mainThread) return 1;
    handleAppEvent(e->type);
    return 0;
}

// Converts to g with the sign flipped, then turns x and y to the screen. With its right side up
// the device reads about (9.81, 0, 0); d becomes (-1, 0, 0) and the landscape case gives (0, -1,
// 0), a pull towards the bottom of the screen.
Vec3 SdlEvents::accelerationFromSensor(const float data[3], SDL_DisplayOrientation orientation) {
    // SDL reports the push that holds the device up (+z out of a screen lying face up);
    // the engine reports gravity's pull in g, so flat reads (0, 0, -1).
    Vec3 d{-data[0] / SDL_STANDARD_GRAVITY, -data[1] / SDL_STANDARD_GRAVITY, -data[2] / SDL_STANDARD_GRAVITY};
    switch (orientation) {
    case SDL_ORIENTATION_LANDSCAPE: return {-d.y, d.x, d.z};          // the device's right side up
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return {d.y, -d.x, d.z};  // its left side up
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return {-d.x, -d.y, d.z};
    default: return d;
    }
}

Vec2 SdlEvents::stickFromAxes(int x, int y) {
    // The clamp is for the uneven range of the axes: -32768 / 32767 falls just below -1.
    auto norm = [](int v) { return std::clamp(float(v) / 32767.0f, -1.0f, 1.0f); };
    return {norm(x), -norm(y)};  // SDL's y grows downwards
}

void SdlEvents::translate(World& world, const SDL_Event& e) {
    Input& in = world.input;
    float h = in.screenSize().y, w = in.screenSize().x;
    switch (e.type) {
    case SDL_QUIT: world.quit(); break;
    // Mouse y counts from the top, the input's from the bottom: with a height of 720, y = 100
    // becomes 620.
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
            in.pointerDownAt({float(e.button.x), h - float(e.button.y)});
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
            in.pointerUpAt({float(e.button.x), h - float(e.button.y)});
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) in.pointerMoveTo({float(e.motion.x), h - float(e.motion.y)});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        Input::Event ev;
        ev.kind = e.type == SDL_FINGERDOWN ? Input::Kind::FingerDown
                : e.type == SDL_FINGERUP ? Input::Kind::FingerUp : Input::Kind::FingerMove;
        ev.id = int(e.tfinger.fingerId);
        // Finger positions are shares of the window, so they are scaled before the flip: y = 0.25
        // of 720 gives 540.
        ev.pos = {e.tfinger.x * w, h - e.tfinger.y * h};
        in.push(ev);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // The phone's back button is the game's Escape.
        std::string name = e.key.keysym.scancode == SDL_SCANCODE_AC_BACK ? "Escape" : SDL_GetKeyName(e.key.keysym.sym);
        if (e.type == SDL_KEYUP) in.keyRelease(name);
        else if (!e.key.repeat) in.keyPress(name);
        break;
    }
    case SDL_SENSORUPDATE:
        if (g_accelerometer && e.sensor.which == g_accelerometerId)
            in.setAcceleration(accelerationFromSensor(e.sensor.data, SDL_GetDisplayOrientation(0)));
        break;
    // Here which is a device index; in the removal event below it is the instance id.
    case SDL_CONTROLLERDEVICEADDED: openController(e.cdevice.which, in); break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (g_controller && e.cdevice.which == g_controllerId) closeController(in);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (g_controller && e.caxis.which == g_controllerId &&
            (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY))
            in.setGamepadStick(stickFromAxes(SDL_GameControllerGetAxis(g_controller, SDL_CONTROLLER_AXIS_LEFTX),
                                             SDL_GameControllerGetAxis(g_controller, SDL_CONTROLLER_AXIS_LEFTY)));
        break;
    default:
        if (isAppEvent(e.type)) handleAppEvent(e.type);  // came from another thread through the filter
        break;
    }
}

// The background wait wakes after 250 ms even without an event, because the filter can handle the
// return to the foreground and drop that event; the loop must then ask Device again. A quit also
// ends the wait.
bool SdlEvents::pump(World& world) {
    world.input.accelerometerPresent = g_accelerometer != nullptr;
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(world, e);
    // Backgrounded: draw nothing and use no time until the system brings us back.
    while (Device::inBackground() && !world.quitRequested())
        if (SDL_WaitEventTimeout(&e, 250)) translate(world, e);
    return !world.quitRequested();
}

void SdlEvents::waitForVsync(World&) {}

// Falls back to the haptic device when there is no controller or it refuses. That device is looked
// for once; a failure isn't retried on later calls.
bool SdlEvents::rumble(int milliseconds) {
    Uint32 ms = Uint32(std::max(0, milliseconds));
    if (g_controller && SDL_GameControllerRumble(g_controller, 0xFFFF, 0xFFFF, ms) == 0) return true;
    if (!g_hapticTried) {
        g_hapticTried = true;
        if (SDL_WasInit(SDL_INIT_HAPTIC) && SDL_NumHaptics() > 0) {
            g_haptic = SDL_HapticOpen(0);
            // A device that opens but can't rumble is closed again, so a non-null g_haptic is
            // ready to play.
            if (g_haptic && SDL_HapticRumbleInit(g_haptic) != 0) {
                SDL_HapticClose(g_haptic);
                g_haptic = nullptr;
            }
        }
    }
    return g_haptic && SDL_HapticRumblePlay(g_haptic, 1.0f, ms) == 0;
}

}  // namespace gr
