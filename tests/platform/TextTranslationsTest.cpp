// Every character of every translation has a font in the chain.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/i18n/LanguageList.hpp"
#include "platform/text/TextEngine.hpp"

namespace gr {
namespace {

namespace fs = std::filesystem;

// Every text value in a JSON document with its path ("key", "[3].native").
void collectTexts(const nlohmann::json& j, const std::string& path,
                  std::vector<std::pair<std::string, std::string>>& out) {
    // Numbers, booleans and nulls match none of the three branches and are passed over.
    if (j.is_string()) {
        out.emplace_back(path, j.get<std::string>());
    } else if (j.is_object()) {
        // The empty root path gets no leading dot. For {"a": {"b": ["x"]}} the entry is ("a.b[0]",
        // "x").
        for (auto it = j.begin(); it != j.end(); ++it)
            collectTexts(it.value(), path.empty() ? it.key() : path + "." + it.key(), out);
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) collectTexts(j[i], path + "[" + std::to_string(i) + "]", out);
    }
}

// " U+0E01 \"ก\"" for each character: the code and the character itself.
std::string codePoints(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        // The longest code, " U+10FFFF", takes 9 characters and the terminating zero, so 16 bytes
        // are enough.
        char buf[16];
        std::snprintf(buf, sizeof buf, " U+%04X", static_cast<unsigned>(c));
        out += buf;
        std::string utf8;
        const auto u = static_cast<std::uint32_t>(c);
        // Encodes by hand into one to four bytes: the lead byte holds the length mark and the top
        // bits, and each byte after it carries 6 bits marked with 0x80. U+0E01 takes the
        // three-byte branch and becomes E0 B8 81.
        if (u < 0x80) {
            utf8 += char(u);
        } else if (u < 0x800) {
            utf8 += char(0xC0 | (u >> 6));
            utf8 += char(0x80 | (u & 0x3F));
        } else if (u < 0x10000) {
            utf8 += char(0xE0 | (u >> 12));
            utf8 += char(0x80 | ((u >> 6) & 0x3F));
            utf8 += char(0x80 | (u & 0x3F));
        } else {
            utf8 += char(0xF0 | (u >> 18));
            utf8 += char(0x80 | ((u >> 12) & 0x3F));
            utf8 += char(0x80 | ((u >> 6) & 0x3F));
            utf8 += char(0x80 | (u & 0x3F));
        }
        out += " \"" + utf8 + "\"";
    }
    return out;
}

TEST(TextTranslations, EveryCharacterOfEveryTranslationIsProvided) {
    const fs::path dir = fs::path(GULPREEF_ASSET_DIR) / "i18n";
    std::vector<fs::path> files;
    // With an error code a missing directory yields an empty range instead of an exception, so the
    // test gets to its own message about missing files.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Every language the game offers has its file: none is left out of the check.
    for (const LanguageInfo& lang : languageList())
        EXPECT_TRUE(fs::exists(dir / (std::string(lang.code) + ".json"))) << "no translation file for " << lang.code;
    ASSERT_FALSE(files.empty()) << "no translation files in " << dir;

    TextEngine engine;
    std::size_t texts = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file);
        // The last argument turns parse exceptions off. Bad input then comes back as a discarded
        // value, which the next line reports under the file's name.
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << "not valid JSON";
        std::vector<std::pair<std::string, std::string>> values;
        collectTexts(doc, "", values);
        for (const auto& [key, text] : values) {
            // Counts values rather than checks, so testing both weights does not double it.
            ++texts;
            for (bool bold : {false, true}) {
                const std::u32string missing = engine.missingCharacters(text, bold);
                EXPECT_TRUE(missing.empty()) << file.filename().string() << " \"" << key << "\""
                                             << (bold ? " (bold)" : "") << " has no font for"
                                             << codePoints(missing);
            }
        }
    }
    // Writes the count into the test report, which shows how much text the run covered.
    RecordProperty("texts", static_cast<int>(texts));
}

}  // namespace
}  // namespace gr
