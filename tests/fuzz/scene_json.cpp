// Scene files: built (objects never activated) and run through the data checks, with
// the game's own templates and pictures behind them. Bad data is an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/SceneLoader.hpp"
#include "platform/World.hpp"

namespace {

namespace fs = std::filesystem;

struct Fixture {
    fs::path root;
    std::unique_ptr<gr::World> world;

    Fixture() {
        gr::Log::setSink([](gr::LogLevel, const std::string&) {});
        root = fs::temp_directory_path() / ("gulpreef-fuzz-scene-" + std::to_string(getpid()));
        fs::create_directories(root / "scenes");
        std::ofstream(root / "scenes" / "build_fuzz.json") << R"({"scenes": ["Fuzz"]})";
        gr::WorldConfig cfg;
        cfg.assetRoots = {root.string(), GULPREEF_ASSET_DIR};
        cfg.generatedDir = GULPREEF_GENERATED_DIR;
        cfg.headless = true;
        world = std::make_unique<gr::World>(cfg);
        world->setActivationDeferred(true);
    }
    ~Fixture() {
        world.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture fx;
    fs::path file = fx.root / "scenes" / "Fuzz.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    gr::Diagnostics diag;
    diag.echoToLog = false;
    // The game's own data files are checked on the first input only.
    static std::set<std::string> done;
    diag.doneOnce = done;
    std::vector<gr::GameObject*> roots;
    fx.world->loader().buildScene("Fuzz", roots, diag);
    for (auto& check : gr::DataChecks::all()) check(*fx.world, "Fuzz", file.string(), diag);
    done = diag.doneOnce;
    for (gr::GameObject* r : roots)
        if (r->alive()) fx.world->destroyImmediate(r);
    // An empty frame frees what was destroyed: memory stays flat from input to input.
    fx.world->step(1.0f / 60.0f);
    return 0;
}
