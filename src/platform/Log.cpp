/*
 * Sends each log line to the installed sink or, without one, to stderr. The quiet flag is tested
 * after the sink, so a sink still receives info lines.
 */
#include "platform/Log.hpp"

#include <cstdio>

namespace gr {
namespace {
// Built on first use, so logging during static initialisation finds a constructed sink.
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
    const char* tag = level == LogLevel::Error ? "[error]" : level == LogLevel::Warning ? "[warn] " : "[info] ";
    std::fprintf(stderr, "%s %s\n", tag, line.c_str());
}

void Log::setSink(Sink s) { sink() = std::move(s); }
void Log::setQuiet(bool quiet) { quietInfo = quiet; }

}  // namespace gr
