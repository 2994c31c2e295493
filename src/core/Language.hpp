#pragma once
// The 19 languages, by the stored "Language" value.
#include <string>

#include "platform/Device.hpp"

namespace gr {

enum class Language : int {
    CHINA = 0,
    DANISH = 1,
    DUTCH = 2,
    ENGLISH = 3,
    FRENCH = 4,
    GERMAN = 5,
    HINDI = 6,
    INDONESIA = 7,
    ITALIA = 8,
    JAPAN = 9,
    KOREAN = 10,
    MALAYSIA = 11,
    NORWEGIAN = 12,
    PORTGUESE = 13,
    RUSIAN = 14,
    SPANISH = 15,
    THAILAND = 16,
    TURKISH = 17,
    VIETNAM = 18,
};

// The stored "Language" value a device language gets when none is stored yet:
// the named languages map to their own, every other one to English.
int defaultLanguageIndex(SystemLanguage device);

// Asks the localization package to change to the language of a stored index;
// an index outside 0–18 changes nothing and returns false.
bool applyLanguageIndex(int index);
// Applies the stored "Language" value.
bool applyStoredLanguage();

}  // namespace gr
