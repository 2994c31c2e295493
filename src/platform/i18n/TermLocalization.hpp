#pragma once
// The second localization package: texts by term under language names
// ("English", "Thai", ...), with its own list of languages, the ones enabled, and
// the device language. It holds every language of the game whose file it can read.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/World.hpp"
#include "platform/i18n/TranslationFile.hpp"

namespace gr {

class TermLocalization : public System {
public:
    explicit TermLocalization(World& world) : world_(world) {}
    static TermLocalization& instance();  // of the running world
    static TermLocalization& of(World& world);

    const std::vector<std::string>& languages();  // every language held, in the game's order
    std::vector<std::string> enabledLanguages();
    void setEnabled(const std::string& name, bool enabled);
    bool isEnabled(const std::string& name);

    // The first of the device's preferred languages that is held; empty when none is.
    std::string deviceLanguage();
    // The same for a given list of locales ("pt_BR", "zh-Hant", "nb").
    static std::string languageForLocales(const std::vector<std::string>& locales);

    // Starts as the device language when it is enabled, else English, else the first enabled.
    std::string currentLanguage();
    bool setCurrentLanguage(const std::string& name);  // false (and no change) unless held and enabled

    std::vector<std::string> terms();                 // every key of every language, first seen first
    std::string translation(const std::string& term);  // in the current language; empty when missing

    void setFolder(std::string folder);  // as LocalizationManager::setFolder; reloads

private:
    struct Held {
        std::string name;
        TranslationTable table;
        bool enabled = true;
    };
    void load();
    Held* find(const std::string& name);

    World& world_;
    std::string folder_ = "i18n";
    bool loaded_ = false;
    std::vector<Held> held_;
    std::vector<std::string> names_;
    std::optional<std::string> current_;
};

}  // namespace gr
