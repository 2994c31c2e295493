/*
 * Gives the game its device services: system language, links, vibration, screen capture and the
 * moves between background and foreground. The calls act on the current world and share one state
 * object per world, made on first need, which records opened links and vibrations and holds the
 * listeners. A move to the background sets the flag, pauses audio, runs the listeners and then
 * commits the store; the return sets the flag back, resumes audio and runs the other listeners.
 * Headless worlds record links and vibrations without touching the system.
 */
#include "platform/Device.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/audio/Audio.hpp"
#include "platform/Component.hpp"
#include "platform/Log.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/input/SdlEvents.hpp"
#include "platform/World.hpp"

namespace gr {

namespace {

// Per-world device state, kept as a world system so that each world (each test)
// starts fresh.
class DeviceState : public System {
public:
    std::optional<std::string> localeOverride;
    std::vector<std::string> opened;
    int vibrations = 0;
    bool background = false;
    struct Listener {
        RefBase owner;
        // Tells a listener registered without an owner from one whose owner has since gone, since
        // both give a null object. The first kind stays registered; the second is dropped.
        bool owned = false;
        bool foreground = false;
        std::function<void()> fn;
    };
    std::vector<Listener> listeners;
};

// Creates the state on first use, so null means only that there is no world.
DeviceState* state(World* w) {
    if (!w) return nullptr;
    if (auto* s = w->system<DeviceState>()) return s;
    return static_cast<DeviceState*>(w->addSystem(std::make_unique<DeviceState>()));
}

void notify(World& w, DeviceState& s, bool foreground) {
    std::erase_if(s.listeners, [](const DeviceState::Listener& l) { return l.owned && !l.owner.object(); });
    std::vector<DeviceState::Listener> now = s.listeners;  // a listener may add or remove others
    for (auto& l : now) {
        // The owner is tested again because an earlier callback in this loop may have destroyed
        // it. As the loop runs over a copy, a listener removed meanwhile still runs if its owner
        // lives, and one added waits for the next change.
        if (l.foreground != foreground || (l.owned && !l.owner.object())) continue;
        // The cast gives null when there is no owner or the owner is not a Component, so the guard
        // can receive a null component.
        w.guard(dynamic_cast<Component*>(l.owner.object()), foreground ? "foreground" : "background", l.fn);
    }
}

struct LocaleEntry {
    const char* code;
    SystemLanguage language;
};
// Codes must be lower case, because they are compared with lower-cased input. Several codes may
// share a language: "he" and its older form "iw" both give Hebrew.
const LocaleEntry kLocales[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},      {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},   {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},      {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},    {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},      {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},      {"iw", SystemLanguage::Hebrew},
    {"hi", SystemLanguage::Hindi},      {"hu", SystemLanguage::Hungarian},   {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian},  {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},      {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian}, {"ms", SystemLanguage::Malay},       {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},   {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},    {"mo", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},  {"es", SystemLanguage::Spanish},     {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},     {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese}, {"zh", SystemLanguage::Chinese},
};

// Indexed by the value of SystemLanguage, so the order must match the enum. The assertion below
// checks only the number of names and would not notice two swapped entries.
const char* const kNames[] = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "ChineseSimplified",
    "ChineseTraditional", "Czech", "Danish", "Dutch", "English", "Estonian", "Faroese", "Finnish", "French",
    "German", "Greek", "Hebrew", "Hindi", "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean",
    "Latvian", "Lithuanian", "Malay", "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian",
    "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "Unknown",
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == std::size_t(SystemLanguage::Unknown) + 1);

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters: std::tolower is undefined for negative values other than EOF, which bytes
    // above 127 become where char is signed.
    for (char& c : out) c = char(std::tolower((unsigned char)c));
    return out;
}

}  // namespace

// ------------------------------------------------------------------ language

SystemLanguage Device::languageFromLocale(std::string_view locale) {
    // language[-_]script-or-region[-_]region[.encoding][@modifier]
    std::string s = lower(locale.substr(0, locale.find_first_of(".@")));
    std::vector<std::string> parts;
    std::size_t start = 0;
    // With <= the loop runs at least once, so even an empty locale yields one empty part and
    // parts[0] exists. "zh-Hant_HK.UTF-8" has become "zh-hant_hk" here and splits into "zh",
    // "hant" and "hk".
    while (start <= s.size()) {
        std::size_t end = s.find_first_of("-_", start);
        if (end == std::string::npos) end = s.size();
        parts.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    const std::string& lang = parts[0];
    for (const LocaleEntry& e : kLocales) {
        if (lang != e.code) continue;
        if (e.language != SystemLanguage::Chinese) return e.language;
        // The first part that decides wins, so a script placed before the region overrides it:
        // "zh-Hans-HK" is Simplified although "hk" alone means Traditional. With no deciding part
        // the result is plain Chinese.
        for (std::size_t i = 1; i < parts.size(); ++i) {
            const std::string& p = parts[i];
            if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return SystemLanguage::ChineseTraditional;
            if (p == "hans" || p == "cn" || p == "sg" || p == "my") return SystemLanguage::ChineseSimplified;
        }
        return SystemLanguage::Chinese;
    }
    return SystemLanguage::Unknown;
}

const char* Device::languageName(SystemLanguage l) {
    // A negative enum value turns into a huge index, so the one upper bound covers both ends.
    auto i = std::size_t(l);
    return i < sizeof(kNames) / sizeof(kNames[0]) ? kNames[i] : "Unknown";
}

void Device::setLocaleOverride(std::optional<std::string> locale) {
    if (auto* s = state(World::current())) s->localeOverride = std::move(locale);
}

SystemLanguage Device::systemLanguage() {
    // The override beats the environment variable, which beats the system setting; resetting the
    // override to nothing brings the other two back.
    if (auto* s = state(World::current()); s && s->localeOverride) return languageFromLocale(*s->localeOverride);
    if (const char* env = std::getenv("GULPREEF_LOCALE"); env && *env) return languageFromLocale(env);
    SDL_Locale* list = SDL_GetPreferredLocales();
    SystemLanguage out = SystemLanguage::Unknown;
    // SDL ends the list with an entry whose language is null, so the first entry is tested before
    // use. Only the first preference counts, even if it maps to Unknown.
    if (list && list[0].language) {
        std::string code = list[0].language;
        if (list[0].country) code += std::string("-") + list[0].country;
        out = languageFromLocale(code);
    }
    // The list is a single allocation, so one free releases its strings too; the code string above
    // holds its own copy.
    SDL_free(list);
    return out;
}

// ------------------------------------------------------------------ links, vibration, quitting

bool Device::openURL(const std::string& url) {
    World* w = World::current();
    if (url.empty()) {
        Log::error("open URL: the link is empty; nothing opened");
        return false;
    }
    // Recorded before the attempt, so the list also holds links that the system then failed to
    // open.
    if (auto* s = state(w)) s->opened.push_back(url);
    Log::info("open URL: " + url);
    if (!w || w->config().headless) return true;
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::error("open URL " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

const std::vector<std::string>& Device::openedURLs() {
    // The result is a reference, so the empty list returned without a world has to outlive the
    // call.
    static const std::vector<std::string> none;
    auto* s = state(World::current());
    return s ? s->opened : none;
}

void Device::vibrate() {
    World* w = World::current();
    // Counted in headless worlds as well, which lets a run without a device check that a vibration
    // was requested.
    if (auto* s = state(w)) ++s->vibrations;
    if (w && !w->config().headless) SdlEvents::rumble(400);
}

int Device::vibrationCount() {
    auto* s = state(World::current());
    return s ? s->vibrations : 0;
}

void Device::quit() {
    if (World* w = World::current()) w->quit();
}

// ------------------------------------------------------------------ screen capture

bool Device::upscalePng(const std::string& from, const std::string& to, int factor) {
    SDL_Surface* loaded = IMG_Load(from.c_str());
    if (!loaded) {
        Log::error("screen capture: cannot read " + from + ": " + IMG_GetError());
        return false;
    }
    // Both surfaces use the same 32-bit format because SDL's linear stretch accepts nothing else.
    SDL_Surface* src = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    // A failed conversion leaves dst null too, so one test of dst covers both failures.
    SDL_Surface* dst = src ? SDL_CreateRGBSurfaceWithFormat(0, src->w * factor, src->h * factor, 32,
                                                            SDL_PIXELFORMAT_ARGB8888)
                           : nullptr;
    bool ok = dst && (factor == 1 ? SDL_BlitSurface(src, nullptr, dst, nullptr) == 0
                                  : SDL_SoftStretchLinear(src, nullptr, dst, nullptr) == 0);
    if (!ok) Log::error("screen capture: cannot scale " + from + ": " + SDL_GetError());
    else if (IMG_SavePNG(dst, to.c_str()) != 0) {
        Log::error("screen capture: cannot write " + to + ": " + IMG_GetError());
        ok = false;
    }
    // SDL_FreeSurface ignores null, so success and failure can share this clean-up.
    SDL_FreeSurface(dst);
    SDL_FreeSurface(src);
    return ok;
}

std::string Device::dataFolder() {
    World* w = World::current();
    if (!w || w->config().storePath.empty()) return {};
    std::filesystem::path folder = std::filesystem::path(w->config().storePath).parent_path();
    // A bare file name has no parent path, so "save.dat" gives "." while "data/save.dat" gives
    // "data". An empty result is kept for the case of no world or no store path.
    return folder.empty() ? std::string(".") : folder.string();
}

bool Device::captureScreenshot(const std::string& path, int superSize) {
    World* w = World::current();
    if (!w) return false;
    // Out-of-range factors are clamped, not refused: 0 becomes 1 and 20 becomes 8. A 1280x720
    // frame at factor 4 is written as 5120x2880.
    superSize = std::clamp(superSize, 1, 8);
    if (superSize == 1) return w->renderer().screenshot(path);
    // The plain frame goes to a temporary file beside the target, which is removed whether or not
    // the scaling works.
    std::string frame = path + ".frame.png";
    bool ok = w->renderer().screenshot(frame) && upscalePng(frame, path, superSize);
    std::remove(frame.c_str());
    if (ok) Log::info("screen capture: " + path);
    return ok;
}

// ------------------------------------------------------------------ background and foreground

void Device::addForegroundListener(const Object* owner, std::function<void()> fn) {
    // The third value marks the event: true for foreground, false for background. A null owner is
    // allowed and makes the listener last as long as the world's state.
    if (auto* s = state(World::current())) s->listeners.push_back({RefBase(owner), owner != nullptr, true, std::move(fn)});
}

void Device::addBackgroundListener(const Object* owner, std::function<void()> fn) {
    if (auto* s = state(World::current())) s->listeners.push_back({RefBase(owner), owner != nullptr, false, std::move(fn)});
}

void Device::removeListeners(const Object* owner) {
    // Removes the owner's listeners for both events; those registered without an owner are not
    // touched.
    if (auto* s = state(World::current()))
        std::erase_if(s->listeners, [&](const DeviceState::Listener& l) { return l.owned && l.owner.object() == owner; });
}

bool Device::inBackground() {
    World* w = World::current();
    // Looks the state up without creating it, so asking has no side effect, and a world with no
    // state yet counts as in the foreground.
    auto* s = w ? w->system<DeviceState>() : nullptr;
    return s && s->background;
}

void Device::enterBackground() {
    World* w = World::current();
    auto* s = state(w);
    if (!s || s->background) return;
    // Set before the listeners run, so they see the new state and a nested call returns early
    // instead of notifying twice.
    s->background = true;
    w->audio().pauseAll(true);
    Log::info("app entered the background");
    notify(*w, *s, false);
    // The system may end a backgrounded app without another word: keep what was
    // written, the listeners' last words included.
    w->store.commit();
}

void Device::enterForeground() {
    World* w = World::current();
    auto* s = state(w);
    // Without an earlier move to the background this does nothing, so a stray foreground event
    // neither resumes audio nor runs listeners.
    if (!s || !s->background) return;
    s->background = false;
    w->audio().pauseAll(false);
    Log::info("app returned to the foreground");
    notify(*w, *s, true);
}

void Device::terminating() {
    World* w = World::current();
    if (!w) return;
    // Commits before asking the world to quit. The background listeners are not run here, so data
    // they would write is kept only if the app went to the background first.
    w->store.commit();
    w->quit();
}

}  // namespace gr
