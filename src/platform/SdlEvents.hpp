#pragma once
// SDL events to the engine: quit, window, mouse, fingers and keys.
union SDL_Event;

namespace gr {

class World;

struct SdlEvents {
    static void initSubsystems(bool headless);
    // Drains SDL's queue into the world's input; false when the player closed the game.
    static bool pump(World& world);
    static void translate(World& world, const SDL_Event& e);
    static void waitForVsync(World& world);
};

}  // namespace gr
