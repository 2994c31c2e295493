#include "platform/Log.hpp"

#include <cstdio>

namespace gr {
namespace {
Log::Sink& sink() {
    static Log::Sink s;
    return s;
}
bool quietInfo = false;
}  // namespace

void Log::write(LogLevel level, const std::string& line) {
    if (sink()) {
        sink()(level, line);
        return;
    }
    if (level == LogLevel::Info && quietInfo) return;
    std::fprintf(stderr, "%s %s\n", level == LogLevel::Error ? "[error]" : "[info] ", line.c_str());
}

void Log::setSink(Sink s) { sink() = std::move(s); }
void Log::setQuiet(bool quiet) { quietInfo = quiet; }

}  // namespace gr
