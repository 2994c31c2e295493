/*
 * Holds a world reference and reports init as successful without opening a window; screenshot logs
 * an error and returns false.
 */
#include "platform/Renderer.hpp"

#include "platform/Log.hpp"

namespace gr {

Renderer::Renderer(World& world) : world_(world) {}
Renderer::~Renderer() = default;
bool Renderer::init(bool, int, int) { return true; }
void Renderer::shutdown() {}
void Renderer::render() {}
bool Renderer::screenshot(const std::string& path) {
    Log::error("screenshot " + path + ": no renderer yet");
    return false;
}

}  // namespace gr
