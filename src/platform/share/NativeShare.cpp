#include "platform/share/NativeShare.hpp"

#include <SDL.h>

#include "platform/Log.hpp"
#include "platform/World.hpp"

namespace gr {

std::string NativeShare::message(const std::string& link, const std::string& text) {
    if (text.empty()) return link;
    if (link.empty()) return text;
    return text + " " + link;
}

bool NativeShare::share(const std::string& link, const std::string& text) {
    if (link.empty() && text.empty()) {
        Log::error("share: nothing to share");
        return false;
    }
    const std::string what = "share: " + link + (text.empty() ? std::string() : " \"" + text + "\"");
    const World* world = World::current();
    const bool headless = (world && world->config().headless) || SDL_WasInit(SDL_INIT_VIDEO) == 0;
    if (headless) {
        Log::info(what);
        return true;
    }
    if (SDL_SetClipboardText(message(link, text).c_str()) != 0) {
        Log::error(what + " failed: " + SDL_GetError());
        return false;
    }
    Log::info(what + " (copied to the clipboard)");
    return true;
}

}  // namespace gr
