/*
 * Maps a device language to a stored index and hands an index on to the localization package. Both
 * apply functions share one path: applyStoredLanguage reads the index from the store, and
 * applyLanguageIndex turns away one that has no language code.
 */
#include "core/Language.hpp"

#include "core/MyConstan.hpp"
#include "platform/World.hpp"
#include "platform/i18n/LocalizationManager.hpp"

namespace gr {

bool applyLanguageIndex(int index) {
    auto code = languageCodeOf(index);
    if (!code) return false;
    LocalizationManager::instance().setCurrentLanguage(*code);
    return true;
}

int defaultLanguageIndex(SystemLanguage device) {
    using S = SystemLanguage;
    using L = Language;
    // Stays in force for a device language without a case below.
    L l = L::ENGLISH;
    switch (device) {
        case S::Chinese:
        case S::ChineseSimplified:
        case S::ChineseTraditional: l = L::CHINA; break;
        case S::Danish: l = L::DANISH; break;
        case S::Dutch: l = L::DUTCH; break;
        case S::French: l = L::FRENCH; break;
        case S::German: l = L::GERMAN; break;
        case S::Indonesian: l = L::INDONESIA; break;
        case S::Italian: l = L::ITALIA; break;
        case S::Japanese: l = L::JAPAN; break;
        case S::Korean: l = L::KOREAN; break;
        case S::Norwegian: l = L::NORWEGIAN; break;
        case S::Portuguese: l = L::PORTGUESE; break;
        case S::Russian: l = L::RUSIAN; break;
        case S::Spanish: l = L::SPANISH; break;
        case S::Thai: l = L::THAILAND; break;
        case S::Turkish: l = L::TURKISH; break;
        case S::Vietnamese: l = L::VIETNAM; break;
        default: break;  // Hindi and Malay are the player's choice only
    }
    // The enumerator's number is the stored value, 18 for Vietnamese for example, so renumbering
    // Language would change what already saved values mean.
    return int(l);
}

bool applyStoredLanguage() { return applyLanguageIndex(World::get().store.getInt(MyConstan::Key_Language)); }

}  // namespace gr
