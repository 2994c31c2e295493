#include "platform/i18n/TranslationFile.hpp"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Log.hpp"
#include "platform/World.hpp"

namespace gr {

namespace fs = std::filesystem;

std::string translationPath(const World& world, const std::string& folder, const std::string& code) {
    const std::string name = code + ".json";
    if (fs::path(folder).is_absolute()) {
        std::error_code ec;
        fs::path p = fs::path(folder) / name;
        return fs::is_regular_file(p, ec) ? p.string() : std::string();
    }
    return world.findAsset(folder + "/" + name);
}

std::optional<TranslationTable> loadTranslations(const World& world, const std::string& folder,
                                                 const std::string& code) {
    const std::string path = translationPath(world, folder, code);
    if (path.empty()) {
        Log::error("Language \"" + code + "\": no translation file " + folder + "/" + code + ".json");
        return std::nullopt;
    }
    std::ifstream in(path);
    // ordered_json keeps the keys in file order.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::error("Language \"" + code + "\": " + path + " is not a JSON object of texts");
        return std::nullopt;
    }
    TranslationTable table;
    table.keys.reserve(doc.size());
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!it.value().is_string()) {
            Log::error(path + ": \"" + it.key() + "\" is not a text; skipped");
            continue;
        }
        table.keys.push_back(it.key());
        table.texts.emplace(it.key(), it.value().get<std::string>());
    }
    return table;
}

}  // namespace gr
