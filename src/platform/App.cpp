/*
 * Takes the program from its command line to its exit status. runApp parses the options, then
 * brings up SDL, the world, the renderer and the audio in that order and loads the first scene.
 * Each pass of its loop feeds input, asks the hooks whether to go on and steps the world.
 * Screenshot, dump and end hooks follow while the world is still alive, and the stored settings
 * are committed before the shutdown. Other code joins in through the three hook lists, which have
 * to be filled before runApp walks them.
 */
#include "platform/App.hpp"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/ads/AdSettings.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/Log.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/SceneLoader.hpp"
#include "platform/StartupTiming.hpp"
#include "platform/input/SdlEvents.hpp"
#include "platform/StopSignals.hpp"
#include "platform/World.hpp"

namespace gr {

// A function-local static is built on the first call, so other source files can add hooks from
// their own static initialisers in whatever order those run.
std::vector<std::function<void(World&, const AppOptions&)>>& AppHooks::onStart() {
    static std::vector<std::function<void(World&, const AppOptions&)>> v;
    return v;
}
std::vector<std::function<bool(World&, const AppOptions&)>>& AppHooks::everyFrame() {
    static std::vector<std::function<bool(World&, const AppOptions&)>> v;
    return v;
}
std::vector<std::function<void(World&, const AppOptions&)>>& AppHooks::onEnd() {
    static std::vector<std::function<void(World&, const AppOptions&)>> v;
    return v;
}

// Printed to stdout for --help and to stderr after a bad command line. It is written by hand, so a
// change in parseOptions needs one here too.
std::string usageText() {
    return "usage: gulpreef [options]\n"
           "  --scene NAME        start in this scene (default: the first of the scene list)\n"
           "  --headless          no window and no audio device; fixed 1/60 s frames\n"
           "  --seconds S         run S seconds of frames, then quit\n"
           "  --frames N          run N frames, then quit (headless default: 5 seconds, or\n"
           "                      with --input to the script's last event)\n"
           "  --seed N            seed of the random generator (default 1)\n"
           "  --data-dir DIR      where the stored settings live\n"
           "  --size WxH          screen size in pixels (default 1280x720)\n"
           "  --screenshot FILE   write a PNG of the last frame\n"
           "  --dump FILE         write every live object and its fields as JSON at the end\n"
           "  --input FILE        replay a timed input script (see docs/input-script.md)\n"
           "  --ads SETTINGS      simulated ads: fill=0..1,latency=S,length=S,fail=load+show+early+repeat+late+init\n"
           "  --check-data        validate every scene and template, then quit\n"
           "  --autoplay          let the play-test bot play the level\n"
           "  --assets DIR        an asset folder searched before the game's own (repeatable)\n"
           "  --help              this text\n";
}

// Returns false with a message in error at the first bad option; options read before it stay set
// in o. A repeated option takes its last value, except --assets, which collects them.
bool parseOptions(int argc, char** argv, AppOptions& o, std::string& error) {
    // Moves i on to the value so that the main loop does not read it as an option. Whatever
    // follows is taken, even another flag: "--scene --headless" asks for a scene named
    // "--headless".
    auto need = [&](int& i, const char* flag) -> const char* {
        if (i + 1 >= argc) {
            error = std::string(flag) + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    // A number from 0 to `max`, checked before any conversion (one past the range is undefined).
    auto number = [&](const char* text, double& out, const char* flag, double max, bool whole) {
        char* end = nullptr;
        out = std::strtod(text, &end);
        // Rejects text with no number in it, leftovers such as the "s" in "5s", infinities and
        // NaN, and values below 0.
        if (!end || *end || end == text || !std::isfinite(out) || !(out >= 0)) {
            error = std::string(flag) + ": \"" + text + "\" is not a non-negative " + (whole ? "whole " : "") +
                    "number";
            return false;
        }
        if (out > max) {
            char limit[32];
            std::snprintf(limit, sizeof limit, "%.0f", max);
            error = std::string(flag) + ": \"" + text + "\" is more than " + limit;
            return false;
        }
        // Compares values, not spelling: "2e3" passes as 2000, while "2.5" is refused for --frames
        // and --seed but allowed for --seconds.
        if (whole && out != std::floor(out)) {
            error = std::string(flag) + ": \"" + text + "\" is not a whole number";
            return false;
        }
        return true;
    };
    // A value that names something: an empty one would silently mean "none" or the default.
    auto text = [&](int& i, const char* flag, std::string& out) {
        const char* v = need(i, flag);
        if (!v) return false;
        if (!*v) {
            error = std::string(flag) + " needs a value, not an empty text";
            return false;
        }
        out = v;
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* v = nullptr;
        double d = 0;
        if (a == "--headless") o.headless = true;
        else if (a == "--check-data") o.checkData = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--help" || a == "-h") {
            // Not a fault: runApp compares against this exact word to print the usage text and
            // exit with 0.
            error = "help";
            return false;
        } else if (a == "--scene") {
            if (!text(i, "--scene", o.scene)) return false;
        } else if (a == "--seconds") {
            if (!(v = need(i, "--seconds")) || !number(v, d, "--seconds", kMaxRunSeconds, false)) return false;
            o.seconds = d;
        } else if (a == "--frames") {
            if (!(v = need(i, "--frames")) || !number(v, d, "--frames", double(kMaxRunFrames), true)) return false;
            o.frames = (long long)d;
        } else if (a == "--seed") {
            if (!(v = need(i, "--seed")) || !number(v, d, "--seed", double(UINT32_MAX), true)) return false;
            o.seed = std::uint32_t(d);
        } else if (a == "--data-dir") {
            if (!text(i, "--data-dir", o.dataDir)) return false;
        } else if (a == "--size") {
            if (!(v = need(i, "--size"))) return false;
            int w = 0, h = 0;
            char x = 0, extra = 0;
            // The fourth conversion catches trailing text: "1280x720" converts 3 items,
            // "1280x720p" converts 4 and "1280" just 1, so anything but 3 is refused.
            if (std::sscanf(v, "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 16 ||
                h < 16 || w > 16384 || h > 16384) {
                error = std::string("--size: \"") + v + "\" is not WIDTHxHEIGHT (16 to 16384 pixels)";
                return false;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--screenshot") {
            if (!text(i, "--screenshot", o.screenshot)) return false;
        } else if (a == "--dump") {
            if (!text(i, "--dump", o.dump)) return false;
        } else if (a == "--ads") {
            std::string flag;
            if (!text(i, "--ads", flag)) return false;
            std::string why;
            // Parsed into a throwaway object, just to report a bad setting before anything starts.
            // The text itself is kept and goes to AdSettings::configure later.
            ads::AdSettings probe;
            if (!ads::AdSettings::parseFlag(flag, probe, why)) {
                error = "--ads: " + why;
                return false;
            }
            o.ads = flag;
        } else if (a == "--input") {
            if (!text(i, "--input", o.inputFile)) return false;
        } else if (a == "--assets") {
            std::string dir;
            if (!text(i, "--assets", dir)) return false;
            o.assetRoots.push_back(dir);
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    return true;
}

namespace {

// Folders from the command line come first, then the one from the environment if it is not empty,
// then the built-in one.
std::vector<std::string> assetRoots(const AppOptions& o) {
    std::vector<std::string> roots = o.assetRoots;
    if (const char* env = std::getenv("GULPREEF_ASSETS"); env && *env) roots.push_back(env);
    roots.push_back(GULPREEF_ASSET_DIR);
    return roots;
}

// The option wins over SDL's per-user folder. SDL allocates the path it returns, so it is copied
// before SDL_free. If SDL has none, a folder relative to the working directory is used.
std::string dataDir(const AppOptions& o) {
    if (!o.dataDir.empty()) return o.dataDir;
    if (char* p = SDL_GetPrefPath("Gulpreef", "Gulpreef")) {
        std::string s = p;
        SDL_free(p);
        return s;
    }
    return ".gulpreef-data";
}

bool writeDump(World& world, const std::string& file) {
    nlohmann::json out;
    out["scene"] = world.activeSceneName();
    out["frame"] = world.frame();
    out["time"] = world.time.time();
    nlohmann::json objs = nlohmann::json::array();
    // Roots and children are pushed in reverse so that they pop in their own order: root A with
    // children A1 and A2, then root B, is written as A, A1, A2, B. The explicit stack avoids
    // recursion in deep hierarchies.
    std::vector<GameObject*> stack(world.roots().rbegin(), world.roots().rend());
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        objs.push_back(SceneLoader::dumpObject(*g));
        auto& kids = g->transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    out["objects"] = objs;
    std::ofstream f(file);
    if (f) {
        f << out.dump(1) << "\n";
        f.close();  // a full disk shows on the last flush
    }
    // The stream keeps its failed state, so this one test covers opening, writing and closing.
    if (!f) {
        Log::error("--dump: cannot write " + file);
        return false;
    }
    return true;
}

}  // namespace

// Returns 0 on success, 1 when something cannot start, a data check finds errors or an output file
// cannot be written, and 2 for a bad command line or input script. A stop signal during the run
// sets its own status.
int runApp(int argc, char** argv) {
    AppOptions o;
    std::string err;
    if (!parseOptions(argc, argv, o, err)) {
        if (err == "help") {
            std::fputs(usageText().c_str(), stdout);
            return 0;
        }
        std::fprintf(stderr, "gulpreef: %s\n%s", err.c_str(), usageText().c_str());
        return 2;
    }
    std::vector<std::string> roots = assetRoots(o);

    // Returns before SDL is touched, so the check needs no display. Echo and log are silenced
    // because the errors are printed from the list below.
    if (o.checkData) {
        Diagnostics diag;
        diag.echoToLog = false;
        Log::setQuiet(true);
        int n = SceneLoader::checkAll(roots, GULPREEF_GENERATED_DIR, diag);
        for (auto& e : diag.errors) std::fprintf(stderr, "%s\n", e.c_str());
        std::fprintf(stderr, "check-data: %d error%s\n", n, n == 1 ? "" : "s");
        return n == 0 ? 0 : 1;
    }

    if (o.headless) {
        // No window and no sound device; rendering goes to an off-screen software target.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        // Both variables have to be set before SDL_Init, which picks the video driver; the last
        // argument replaces a value the user's environment may hold.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // SDL falls back to an off-screen driver when there is no display; a window
    // there would show nothing, so only take it when asked for by name.
    auto noDisplay = [&] {
        if (o.headless) return false;
        if (SDL_GetNumVideoDisplays() < 1) return true;
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        // With the dummy driver in use, SDL_VIDEODRIVER=dummy counts as asked for, while an unset
        // variable means there is no display.
        return (driver == "offscreen" || driver == "dummy") && !(asked && driver == asked);
    };
    // Our own handlers, so that headless runs stop too and the exit status tells why.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    installStopSignals();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "gulpreef: no display available (%s); run with --headless to play without a window\n",
                     SDL_GetError());
        return 1;
    }
    startupStage("sdl video");
    if (noDisplay()) {
        std::fprintf(stderr, "gulpreef: no display available; run with --headless to play without a window\n");
        SDL_Quit();
        return 1;
    }
    SdlEvents::initSubsystems(o.headless);
    startupStage("sdl init");

    WorldConfig cfg;
    cfg.assetRoots = roots;
    cfg.generatedDir = GULPREEF_GENERATED_DIR;
    cfg.storePath = (std::filesystem::path(dataDir(o)) / "settings.db").string();
    ads::AdSettings::configure(dataDir(o), o.ads);
    cfg.seed = o.seed;
    cfg.headless = o.headless;
    cfg.width = o.width;
    cfg.height = o.height;
    int code = 0;
    {
        // The world lives in this block so that, after a run, its destructor is done before
        // SDL_Quit below.
        World world(cfg);
        startupStage("world");
        world.renderer().sprites().setDiskCache((std::filesystem::path(dataDir(o)) / "cache" / "sprites").string());
        if (!world.renderer().init(o.headless, o.width, o.height)) {
            std::fprintf(stderr, "gulpreef: no display available; run with --headless to play without a window\n");
            SDL_Quit();
            return 1;
        }
        startupStage("renderer");
        world.audio().init(o.headless);
        startupStage("audio");

        InputScript script;
        if (!o.inputFile.empty() && !script.load(o.inputFile, err)) {
            std::fprintf(stderr, "gulpreef: --input %s\n", err.c_str());
            // A nonzero code skips the scene and the loop but still passes through the commit and
            // shutdown steps below.
            code = 2;
        }
        // Stays empty when no scene was asked for and the list has none; the second branch below
        // reports that.
        std::string first = o.scene.empty() ? (world.sceneList().empty() ? "" : world.sceneList().front()) : o.scene;
        // An unknown name is told apart from a scene that exists but fails to load, so that the
        // message can list the valid names.
        if (code == 0 && !first.empty() && !world.sceneExists(first)) {
            std::string known;
            for (const std::string& s : world.sceneList()) known += "\n  " + s;
            std::fprintf(stderr, "gulpreef: no scene \"%s\"; the known scenes are:%s\n", first.c_str(),
                         known.empty() ? " none" : known.c_str());
            code = 1;
        } else if (code == 0 && (first.empty() || !world.loadSceneNow(first))) {
            std::fprintf(stderr, "gulpreef: cannot start scene \"%s\"\n", first.c_str());
            code = 1;
        }
        if (code == 0) {
            for (auto& h : AppHooks::onStart()) h(world, o);
            startupStage("scene");
            const double frameDt = 1.0 / 60.0;
            // -1 means no frame limit. --frames beats --seconds, which beats the script's length,
            // which beats the headless default of 300 frames, 5 seconds. Adding 0.5 rounds to the
            // nearest frame: 2.5 seconds give 150.
            long long maxFrames = -1;
            if (o.frames) maxFrames = *o.frames;
            else if (o.seconds) maxFrames = (long long)(*o.seconds * 60.0 + 0.5);
            else if (o.headless && !o.autoplay && !script.empty())
                maxFrames = script.framesToEnd(frameDt);  // the script's last event, and the frame that sees it
            else if (o.headless && !o.autoplay) maxFrames = 300;
            // A limit of 36000 frames, ten minutes of game time, in case the bot does not end the
            // run; a limit set by --frames or --seconds is kept.
            if (o.headless && o.autoplay && maxFrames < 0) maxFrames = 60LL * 60 * 10;  // the bot stops itself
            auto last = std::chrono::steady_clock::now();
            double realElapsed = 0;
            for (long long f = 0; maxFrames < 0 || f < maxFrames; ++f) {
                if (stopSignal()) break;
                double dt = frameDt;
                if (!o.headless) {
                    auto now = std::chrono::steady_clock::now();
                    dt = std::chrono::duration<double>(now - last).count();
                    last = now;
                    // The first measured time covers just the moment since `last` was set, so a
                    // nominal frame is used instead.
                    if (f == 0) dt = frameDt;
                    if (!SdlEvents::pump(world)) break;
                    realElapsed += dt;
                    // The frame limit assumes 60 frames a second, so a slower window needs the
                    // clock as well: at 30 frames a second, --seconds 10 ends here after about 300
                    // frames, not at 600. An explicit --frames turns this off.
                    if (o.seconds && !o.frames && realElapsed > *o.seconds) break;
                }
                // The script gets the time this frame will reach, and comes before the step so
                // that its input counts in the same frame.
                if (script.feed(world.time.unscaledTime() + dt, world.input)) break;
                bool go = true;
                // The hook is called on the left of &&, so the remaining hooks still run after one
                // has voted to stop.
                for (auto& h : AppHooks::everyFrame()) go = h(world, o) && go;
                if (!go) break;
                // A screenshot wants the last frame's own picture, drawn in its place.
                if (!o.screenshot.empty() && f + 1 == maxFrames) world.renderer().drawNextFrame();
                world.step(float(dt));
                if (f == 0 && startupTimingOn())
                    std::fprintf(stderr, "first frame %s %.1f ms after start\n", o.headless ? "drawn" : "presented",
                                 msSinceProcessStart());
                // Tested after the step, because a quit can be requested during it.
                if (world.quitRequested()) break;
                if (!o.headless) SdlEvents::waitForVsync(world);
            }
            // A failed screenshot or dump changes the exit code but does not keep the later
            // outputs and end hooks from running.
            if (!o.screenshot.empty() && !world.renderer().screenshot(o.screenshot)) code = 1;
            if (!o.dump.empty() && !writeDump(world, o.dump)) code = 1;
            // The world still exists here, so hooks can read it; the play-test bot prints its
            // report at this point.
            for (auto& h : AppHooks::onEnd()) h(world, o);
        }
        world.store.commit();
        startupStage("exit: store");
        // Replaces a code set earlier, so a stopped run reports the signal even if its screenshot
        // failed too.
        if (int sig = stopSignal()) code = stopExitStatus(sig);
        world.audio().shutdown();
        startupStage("exit: audio");
        world.renderer().shutdown();
        startupStage("exit: renderer");
    }
    startupStage("exit: world");
    SDL_Quit();
    startupStage("exit: sdl");
    return code;
}

}  // namespace gr
