#pragma once
// One language's texts: a flat JSON object of key -> text in <folder>/<code>.json.
#include <istream>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace gr {

class World;

struct TranslationTable {
    std::vector<std::string> keys;  // in file order
    std::unordered_map<std::string, std::string> texts;
};

// The file of a language: an absolute folder as it is, a relative one searched in
// the world's asset roots. Empty when no root holds it.
std::string translationPath(const World& world, const std::string& folder, const std::string& code);

// Reads the texts of a language; none, with an error line naming the file, when
// the file is missing or is not a JSON object. Entries that are not texts are
// skipped with an error line naming the key.
std::optional<TranslationTable> loadTranslations(const World& world, const std::string& folder,
                                                 const std::string& code);

// The same from an open stream; `path` names it in error lines.
std::optional<TranslationTable> readTranslationTable(std::istream& in, const std::string& path);

}  // namespace gr
