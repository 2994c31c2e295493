/*
 * Keeps one table of texts per readable language of the game's list and answers term lookups in
 * the current one. The tables are read on the first query that needs them, through load(), and
 * find() turns a language name into its entry for the enabling, selecting and lookup methods. The
 * current language is chosen lazily too, and chosen again once it is no longer enabled. setFolder
 * drops all of this, so the next query reads the new folder.
 */
#include "platform/i18n/TermLocalization.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "platform/Log.hpp"
#include "platform/i18n/LanguageList.hpp"

namespace gr {

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The language part of a locale or language code: "pt_BR" and "pt-BR" give "pt".
std::string languagePart(const std::string& locale) {
    return lower(locale.substr(0, locale.find_first_of("-_.@")));
}

// Old and alternative language subtags for the languages held.
std::string canonicalLanguage(const std::string& lang) {
    if (lang == "in") return "id";
    if (lang == "nb" || lang == "nn") return "no";
    return lang;
}

}  // namespace

TermLocalization& TermLocalization::instance() { return of(World::get()); }

// Creates the system on first use and hands it to the world, so the tables and the selection
// belong to that world.
TermLocalization& TermLocalization::of(World& world) {
    if (auto* t = world.system<TermLocalization>()) return *t;
    return *static_cast<TermLocalization*>(world.addSystem(std::make_unique<TermLocalization>(world)));
}

void TermLocalization::load() {
    if (loaded_) return;
    // Set before reading, so a file that fails is not tried again on every query; only setFolder
    // clears it.
    loaded_ = true;
    for (const LanguageInfo& l : languageList()) {
        if (translationPath(world_, folder_, l.code).empty()) continue;  // not held: no complaint
        std::optional<TranslationTable> t = loadTranslations(world_, folder_, l.code);
        if (!t) continue;
        held_.push_back({l.englishName, std::move(*t), true});
        names_.push_back(l.englishName);
    }
}

// The pointer goes into held_, which does not grow after load(), so it holds until setFolder
// clears the list.
TermLocalization::Held* TermLocalization::find(const std::string& name) {
    load();
    for (Held& h : held_)
        if (h.name == name) return &h;
    return nullptr;
}

const std::vector<std::string>& TermLocalization::languages() {
    load();
    return names_;
}

std::vector<std::string> TermLocalization::enabledLanguages() {
    load();
    std::vector<std::string> out;
    for (const Held& h : held_)
        if (h.enabled) out.push_back(h.name);
    return out;
}

void TermLocalization::setEnabled(const std::string& name, bool enabled) {
    if (Held* h = find(name)) h->enabled = enabled;
}

bool TermLocalization::isEnabled(const std::string& name) {
    Held* h = find(name);
    return h && h->enabled;
}

std::string TermLocalization::languageForLocales(const std::vector<std::string>& locales) {
    // Earlier locales win. "nb_NO" is cut to "nb", mapped to "no" and compared with the language
    // part of each listed code; region and script play no part.
    for (const std::string& loc : locales) {
        const std::string lang = canonicalLanguage(languagePart(loc));
        if (lang.empty()) continue;
        for (const LanguageInfo& l : languageList())
            if (languagePart(l.code) == lang) return l.englishName;
    }
    return {};
}

std::string TermLocalization::deviceLanguage() {
    std::vector<std::string> locales;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        // SDL ends the list with an entry whose language is null, and the country may be null too;
        // the list is one block, freed once.
        for (SDL_Locale* l = list; l->language; ++l)
            locales.push_back(l->country ? std::string(l->language) + "_" + l->country : std::string(l->language));
        SDL_free(list);
    }
    std::string name = languageForLocales(locales);
    return find(name) ? name : std::string();
}

std::string TermLocalization::currentLanguage() {
    if (current_ && isEnabled(*current_)) return *current_;
    // Reached with no choice yet or with the current one disabled. A pick is stored, so enabling
    // the former language again does not bring it back.
    std::vector<std::string> enabled = enabledLanguages();
    auto pick = [&](const std::string& n) {
        return !n.empty() && std::find(enabled.begin(), enabled.end(), n) != enabled.end();
    };
    if (std::string device = deviceLanguage(); pick(device))
        current_ = device;
    else if (pick("English"))
        current_ = "English";
    else if (!enabled.empty())
        current_ = enabled.front();
    else
        return {};
    return *current_;
}

bool TermLocalization::setCurrentLanguage(const std::string& name) {
    if (!isEnabled(name)) {
        Log::error("Language \"" + name + "\" is not an enabled language of the term package");
        return false;
    }
    current_ = name;
    return true;
}

std::vector<std::string> TermLocalization::terms() {
    load();
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    // Disabled languages count too. Tables with keys a, b and then b, c give a, b, c.
    for (const Held& h : held_)
        for (const std::string& k : h.table.keys)
            if (seen.insert(k).second) out.push_back(k);
    return out;
}

std::string TermLocalization::translation(const std::string& term) {
    Held* h = find(currentLanguage());
    if (!h) return {};
    auto it = h->table.texts.find(term);
    return it == h->table.texts.end() ? std::string() : it->second;
}

void TermLocalization::setFolder(std::string folder) {
    folder_ = std::move(folder);
    loaded_ = false;
    held_.clear();
    names_.clear();
    current_.reset();
}

}  // namespace gr
