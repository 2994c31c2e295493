// Translation files: any bytes either load as a table of texts or are refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/i18n/TranslationFile.hpp"
#include "platform/Log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        gr::Log::setSink([](gr::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    auto table = gr::readTranslationTable(in, "fuzz.json");
    if (table) {
        // Every key in order has its text, and no key twice.
        if (table->keys.size() != table->texts.size()) std::abort();
        for (const std::string& k : table->keys)
            if (!table->texts.count(k)) std::abort();
    }
    return 0;
}
