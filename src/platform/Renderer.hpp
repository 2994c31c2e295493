#pragma once
// Drawing the world with SDL2: on screen, or off screen when headless.
#include <string>

namespace gr {

class World;

class Renderer {
public:
    explicit Renderer(World& world);
    ~Renderer();
    // Opens the window (or the off-screen target when headless). False when no display.
    bool init(bool headless, int width, int height);
    void shutdown();
    void render();
    // Writes a PNG of the last rendered frame.
    bool screenshot(const std::string& path);

private:
    World& world_;
};

}  // namespace gr
