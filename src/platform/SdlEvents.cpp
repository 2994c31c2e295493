/*
 * Drains SDL's event queue and turns each event it knows into a call on the world's Input, with
 * positions in pixels from the bottom left.
 */
#include "platform/SdlEvents.hpp"

#include <SDL.h>

#include "platform/World.hpp"

namespace gr {

void SdlEvents::initSubsystems(bool headless) {
    // We map the mouse to the first touch ourselves; SDL's own emulation would double it.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A headless run leaves controllers, sensors and haptics uninitialised.
    if (!headless) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR | SDL_INIT_HAPTIC);
}

void SdlEvents::translate(World& world, const SDL_Event& e) {
    Input& in = world.input;
    float h = in.screenSize().y, w = in.screenSize().x;
    switch (e.type) {
    case SDL_QUIT: world.quit(); break;
    case SDL_MOUSEBUTTONDOWN:
        // SDL counts y downwards from the top, hence the subtraction: in a height of 720, a click
        // at y 100 becomes 620.
        if (e.button.button == SDL_BUTTON_LEFT) in.pointerDownAt({float(e.button.x), h - float(e.button.y)});
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) in.pointerUpAt({float(e.button.x), h - float(e.button.y)});
        break;
    case SDL_MOUSEMOTION: in.pointerMoveTo({float(e.motion.x), h - float(e.motion.y)}); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        Input::Event ev;
        ev.kind = e.type == SDL_FINGERDOWN ? Input::Kind::FingerDown
                : e.type == SDL_FINGERUP ? Input::Kind::FingerUp : Input::Kind::FingerMove;
        ev.id = int(e.tfinger.fingerId);
        // Finger positions arrive as fractions of the window, so they are scaled before the flip:
        // y 0.25 of 720 gives 540.
        ev.pos = {e.tfinger.x * w, h - e.tfinger.y * h};
        in.push(ev);
        break;
    }
    case SDL_KEYDOWN:
        // A held key sends repeated key-downs; only the first counts as a press.
        if (!e.key.repeat) in.keyPress(SDL_GetKeyName(e.key.keysym.sym));
        break;
    case SDL_KEYUP: in.keyRelease(SDL_GetKeyName(e.key.keysym.sym)); break;
    default: break;
    }
}

bool SdlEvents::pump(World& world) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(world, e);
    return !world.quitRequested();
}

void SdlEvents::waitForVsync(World&) {}

}  // namespace gr
