#pragma once
// The gulpreef program: command line, start-up, the main loop and shut-down.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gr {

class World;

// The longest run --frames and --seconds may ask for (about 115 days of frames).
inline constexpr long long kMaxRunFrames = 600'000'000;
inline constexpr double kMaxRunSeconds = double(kMaxRunFrames) / 60.0;

struct AppOptions {
    std::string scene;          // --scene NAME (default: the first scene of the list)
    bool headless = false;      // --headless
    std::optional<double> seconds;  // --seconds S
    std::optional<long long> frames;  // --frames N
    std::uint32_t seed = 1;     // --seed N
    std::string dataDir;        // --data-dir DIR
    int width = 1280, height = 720;  // --size WxH
    std::string screenshot;     // --screenshot FILE
    bool checkData = false;     // --check-data
    std::string dump;           // --dump FILE
    std::string inputFile;      // --input FILE
    std::string ads;            // --ads SETTINGS (the simulated ad networks)
    bool autoplay = false;      // --autoplay
    std::vector<std::string> assetRoots;  // --assets DIR (repeatable; default: the game's assets)
};

// Parses argv; false with a message for an unknown flag or a bad value.
bool parseOptions(int argc, char** argv, AppOptions& out, std::string& error);
std::string usageText();

// Hooks the game adds at start-up (for example the play-test bot).
struct AppHooks {
    // Called after the first scene is loaded, and every frame before the step.
    static std::vector<std::function<void(World&, const AppOptions&)>>& onStart();
    static std::vector<std::function<bool(World&, const AppOptions&)>>& everyFrame();  // false ends the run
    static std::vector<std::function<void(World&, const AppOptions&)>>& onEnd();
};

// Runs the program; returns the process exit code.
int runApp(int argc, char** argv);

}  // namespace gr
