// Every character of every translation has a font in the chain.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/text/TextEngine.hpp"

namespace gr {
namespace {

namespace fs = std::filesystem;

// Every text value in a JSON document with its path ("key", "[3].native").
void collectTexts(const nlohmann::json& j, const std::string& path,
                  std::vector<std::pair<std::string, std::string>>& out) {
    if (j.is_string()) {
        out.emplace_back(path, j.get<std::string>());
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            collectTexts(it.value(), path.empty() ? it.key() : path + "." + it.key(), out);
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) collectTexts(j[i], path + "[" + std::to_string(i) + "]", out);
    }
}

std::string codePoints(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        char buf[16];
        std::snprintf(buf, sizeof buf, " U+%04X", static_cast<unsigned>(c));
        out += buf;
    }
    return out;
}

TEST(TextTranslations, EveryCharacterOfEveryTranslationIsProvided) {
    const fs::path dir = fs::path(GULPREEF_ASSET_DIR) / "i18n";
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (files.empty()) GTEST_SKIP() << "no translation files in " << dir;

    TextEngine engine;
    std::size_t texts = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file);
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << "not valid JSON";
        std::vector<std::pair<std::string, std::string>> values;
        collectTexts(doc, "", values);
        for (const auto& [key, text] : values) {
            ++texts;
            for (bool bold : {false, true}) {
                const std::u32string missing = engine.missingCharacters(text, bold);
                EXPECT_TRUE(missing.empty()) << file.filename().string() << " \"" << key << "\""
                                             << (bold ? " (bold)" : "") << " has no font for"
                                             << codePoints(missing);
            }
        }
    }
    RecordProperty("texts", static_cast<int>(texts));
}

}  // namespace
}  // namespace gr
