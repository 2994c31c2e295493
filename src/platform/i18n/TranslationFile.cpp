/*
 * Finds, parses and checks one language's JSON file. loadTranslations resolves the path, opens the
 * file and passes the stream to readTranslationTable, which lets the JSON library call a
 * TableReader for each value as it is parsed. A handler that returns false stops the parse, and
 * the result is then nullopt instead of a partly filled table. The reader's depth counter tells
 * the texts of the top object from values nested inside an entry.
 */
#include "platform/i18n/TranslationFile.hpp"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/AssetPath.hpp"
#include "platform/Log.hpp"
#include "platform/World.hpp"

namespace gr {

namespace fs = std::filesystem;

namespace {

// Reads the flat object straight into the table: a parsed DOM would keep file
// order only through a map that searches linearly on every insert.
struct TableReader : nlohmann::json_sax<nlohmann::json> {
    TranslationTable& table;
    const std::string& path;
    int depth = 0;            // 1 inside the top object
    std::string current;      // key of the top-level entry being read
    bool skipping = false;    // a value that is not a text
    bool sawObject = false;
    std::string error;

    TableReader(TranslationTable& t, const std::string& p) : table(t), path(p) {}

    void text(std::string&& value) {
        // try_emplace leaves value unmoved when the key exists, so the branch below can still use
        // it. Entries a=1, b=2, a=3 give keys a, b with a at 3.
        auto [it, fresh] = table.texts.try_emplace(current, std::move(value));
        if (fresh) table.keys.push_back(current);
        else it->second = std::move(value);  // a repeated key: the last one wins, in its first place
    }
    // Shared by the values that are not texts: inside the object they are passed over, while at
    // depth 0 the false rejects a document that is a bare number, true or null.
    bool other() {
        if (depth == 1 && !skipping) Log::error(path + ": \"" + current + "\" is not a text; skipped");
        return depth >= 1;
    }
    bool null() override { return other(); }
    bool boolean(bool) override { return other(); }
    bool number_integer(number_integer_t) override { return other(); }
    bool number_unsigned(number_unsigned_t) override { return other(); }
    bool number_float(number_float_t, const string_t&) override { return other(); }
    bool string(string_t& s) override {
        if (depth == 1) {
            text(std::move(s));
            return true;
        }
        return depth > 1;
    }
    bool binary(binary_t&) override { return other(); }
    bool nested() {
        // Reported here, once, under the entry's own key; what lies deeper is dropped in silence.
        // For "k": {"x": [1]} depth goes 1, 2, 3 and back to 1, where leave() ends the skipping.
        if (depth == 1) other();
        if (depth >= 1) skipping = true;
        ++depth;
        return true;
    }
    bool start_object(std::size_t) override {
        if (depth == 0) {
            sawObject = true;
            ++depth;
            return true;
        }
        return nested();
    }
    bool key(string_t& k) override {
        // Keys of nested objects must not replace the entry's key.
        if (depth == 1) current = k;
        return true;
    }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override {
        if (depth == 0) return false;
        return nested();
    }
    bool end_array() override { return leave(); }
    bool leave() {
        --depth;
        if (depth == 1) skipping = false;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error = e.what();
        return false;
    }
};

}  // namespace

std::string translationPath(const World& world, const std::string& folder, const std::string& code) {
    const std::string name = code + ".json";
    if (fs::path(folder).is_absolute()) return assetFileIn(folder, "", name);
    return world.findAsset(folder + "/" + name);
}

std::optional<TranslationTable> readTranslationTable(std::istream& in, const std::string& path) {
    TranslationTable table;
    TableReader reader(table, path);
    // The last argument makes the parse strict, so anything but whitespace after the object fails
    // it.
    bool ok = nlohmann::json::sax_parse(in, &reader, nlohmann::json::input_format_t::json, true);
    if (!ok || !reader.sawObject) return std::nullopt;
    return table;
}

std::optional<TranslationTable> loadTranslations(const World& world, const std::string& folder,
                                                 const std::string& code) {
    const std::string path = translationPath(world, folder, code);
    if (path.empty()) {
        Log::error("Language \"" + code + "\": no translation file " + folder + "/" + code + ".json");
        return std::nullopt;
    }
    // A file that cannot be opened gives nothing to read, which fails to parse and ends in the
    // error below.
    std::ifstream in(path);
    std::optional<TranslationTable> table = readTranslationTable(in, path);
    if (!table) Log::error("Language \"" + code + "\": " + path + " is not a JSON object of texts");
    return table;
}

}  // namespace gr
