/*
 * Shares a text and link by putting them on SDL's clipboard, or only logs them when running
 * headless. Both public share calls end in send(); shareScreen() first tries to save a screenshot,
 * and a failure there costs the picture but not the share.
 */
#include "platform/share/NativeShare.hpp"

#include <SDL.h>

#include <filesystem>

#include "platform/Device.hpp"
#include "platform/Log.hpp"
#include "platform/World.hpp"

namespace gr {

namespace {

// The image path goes into the log line only; the clipboard receives just the text and link.
bool send(const std::string& link, const std::string& text, const std::string& image) {
    if (link.empty() && text.empty()) {
        Log::error("share: nothing to share");
        return false;
    }
    const std::string what = "share: " + link + (text.empty() ? std::string() : " \"" + text + "\"") +
                             (image.empty() ? std::string() : " with " + image);
    const World* world = World::current();
    // SDL's clipboard belongs to its video subsystem, so a run without video counts as headless
    // even when there is no world to ask.
    const bool headless = (world && world->config().headless) || SDL_WasInit(SDL_INIT_VIDEO) == 0;
    if (headless) {
        Log::info(what);
        return true;
    }
    if (SDL_SetClipboardText(NativeShare::message(link, text).c_str()) != 0) {
        Log::error(what + " failed: " + SDL_GetError());
        return false;
    }
    Log::info(what + " (copied to the clipboard)");
    return true;
}

}  // namespace

std::string NativeShare::message(const std::string& link, const std::string& text) {
    if (text.empty()) return link;
    if (link.empty()) return text;
    return text + " " + link;
}

bool NativeShare::share(const std::string& link, const std::string& text) { return send(link, text, {}); }

bool NativeShare::shareScreen(const std::string& link, const std::string& text) {
    std::string image;
    const std::string folder = Device::dataFolder();
    if (folder.empty()) {
        Log::error("share: no data folder to keep the picture in; sharing the text only");
    } else {
        const std::string path = (std::filesystem::path(folder) / imageFileName).string();
        // image stays empty on failure, so the log never names a picture that was not saved.
        if (Device::captureScreenshot(path)) image = path;
        else Log::error("share: the picture could not be saved; sharing the text only");
    }
    return send(link, text, image);
}

}  // namespace gr
