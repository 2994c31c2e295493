/*
 * Saves a picture of the screen on request. update turns a key press or the TakeAShot flag into a
 * routine, which waits for the end of the frame and then hands a path in the data folder to the
 * device. The game time is read when the request is seen and travels with the routine, so the file
 * name tells the moment of the request.
 */
#include "menus/options/screenshot.hpp"

#include <cstdio>
#include <filesystem>

#include "platform/Device.hpp"
#include "platform/Log.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

void screenshot::fields(FieldVisitor& v) { v("TakeAShot", TakeAShot); }

std::string screenshot::fileName(double gameSeconds) {
    // "shot_", ".png" and the final zero take 10 of the 48 bytes, which leaves 38 for the number;
    // snprintf cuts a longer one short instead of writing past the end.
    char buf[48];
    std::snprintf(buf, sizeof buf, "shot_%.2f.png", gameSeconds);
    return buf;
}

void screenshot::update() {
    if (!world().input.keyDown("Space") && !TakeAShot) return;
    // Cleared at once, so that setting the flag gives one capture and not one per frame.
    TakeAShot = false;
    startRoutine(captureAfterFrame(world().time.time()));
}

Routine screenshot::captureAfterFrame(double gameSeconds) {
    // The frame being built is the one to keep: wait until it is drawn.
    co_await endOfFrame();
    const std::string folder = Device::dataFolder();
    if (folder.empty()) {
        Log::error("screenshot: no data folder to save the capture in");
        co_return;
    }
    Device::captureScreenshot((std::filesystem::path(folder) / fileName(gameSeconds)).string(), 2);
}

GR_REGISTER_COMPONENT(screenshot);

}  // namespace gr
