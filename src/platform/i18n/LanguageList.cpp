/*
 * Holds the fixed table of languages and looks up a translation code by the stored index. The
 * table is static, so the span and the strings it points to stay valid for the whole run.
 */
#include "platform/i18n/LanguageList.hpp"

namespace gr {

namespace {
// A row's position must equal its value, because the lookup indexes by position: 3 gives "en",
// while -1 and 19 give nothing.
constexpr LanguageInfo kLanguages[] = {
    {0, "CHINA", "zh-CN", "Chinese (Simplified)"},
    {1, "DANISH", "da", "Danish"},
    {2, "DUTCH", "nl", "Dutch"},
    {3, "ENGLISH", "en", "English"},
    {4, "FRENCH", "fr", "French"},
    {5, "GERMAN", "de", "German"},
    {6, "HINDI", "hi-IN", "Hindi"},
    {7, "INDONESIA", "id", "Indonesian"},
    {8, "ITALIA", "it-IT", "Italian"},
    {9, "JAPAN", "ja-JP", "Japanese"},
    {10, "KOREAN", "ko", "Korean"},
    {11, "MALAYSIA", "ms", "Malay"},
    {12, "NORWEGIAN", "no", "Norwegian"},
    {13, "PORTGUESE", "pt", "Portuguese (Brazil)"},
    {14, "RUSIAN", "ru", "Russian"},
    {15, "SPANISH", "es", "Spanish"},
    {16, "THAILAND", "th-TH", "Thai"},
    {17, "TURKISH", "tr", "Turkish"},
    {18, "VIETNAM", "vi", "Vietnamese"},
};
}  // namespace

std::span<const LanguageInfo> languageList() { return kLanguages; }

std::optional<std::string> languageCodeOf(int languageIndex) {
    if (languageIndex < 0 || languageIndex >= int(std::size(kLanguages))) return std::nullopt;
    return std::string(kLanguages[languageIndex].code);
}

}  // namespace gr
