#pragma once
// The 19 languages of the game, in the order of the stored "Language" value.
#include <optional>
#include <span>
#include <string>

namespace gr {

struct LanguageInfo {
    int value;                // the stored "Language" index
    const char* enumName;     // the `Language` enum name
    const char* code;         // the translation file assets/i18n/<code>.json
    const char* englishName;  // the name the term package goes by
};

std::span<const LanguageInfo> languageList();
// The code of a stored "Language" value; none outside 0..18.
std::optional<std::string> languageCodeOf(int languageIndex);

}  // namespace gr
