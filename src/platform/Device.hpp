#pragma once
// What the game asks of the device: its language, links, vibration, screen
// captures, quitting, and the app going to the background and coming back.
// Each call works on the running world; headless runs log and record instead
// of reaching the system, so tests can see what was asked.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gr {

class Object;

enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, ChineseSimplified, ChineseTraditional,
    Czech, Danish, Dutch, English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hindi, Hungarian,
    Icelandic, Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Malay, Norwegian, Polish, Portuguese,
    Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
    Unknown
};

class Device {
public:
    // The first of the device's preferred languages. GULPREEF_LOCALE (for example
    // "de", "pt_BR", "zh-TW") or setLocaleOverride() stand in for the device's own.
    static SystemLanguage systemLanguage();
    static void setLocaleOverride(std::optional<std::string> locale);  // for this world
    // "sv-SE" → Swedish; "zh-TW" → ChineseTraditional; "xx" → Unknown.
    static SystemLanguage languageFromLocale(std::string_view locale);
    static const char* languageName(SystemLanguage l);  // "SerboCroatian"

    // Opens a link in the system's browser or store. Always logged and recorded;
    // headless runs stop there.
    static bool openURL(const std::string& url);
    static const std::vector<std::string>& openedURLs();

    // A short buzz of the game controller or the phone; nothing where there is none.
    static void vibrate();
    static int vibrationCount();

    // Writes the last frame as a PNG at `superSize` times the screen resolution (1..8).
    static bool captureScreenshot(const std::string& path, int superSize = 1);
    // Scales a PNG up by a whole factor (smoothly); false with an error line on failure.
    static bool upscalePng(const std::string& from, const std::string& to, int factor);
    // The folder the stored settings live in, where the game may write its own
    // files (captures, shared pictures); empty when the store is in memory only.
    static std::string dataFolder();

    static void quit();

    // The app leaving and regaining the foreground. Listeners are called on the
    // main loop, in the order added; one whose owner is destroyed is dropped.
    // Entering the background commits the stored settings at once and pauses
    // sound; the main loop makes no rendering calls until the app is back.
    static void addForegroundListener(const Object* owner, std::function<void()> fn);
    static void addBackgroundListener(const Object* owner, std::function<void()> fn);
    static void removeListeners(const Object* owner);
    static bool inBackground();
    // Called by the platform's app events (and tests).
    static void enterBackground();
    static void enterForeground();
    static void terminating();  // the system is ending the app
};

}  // namespace gr
