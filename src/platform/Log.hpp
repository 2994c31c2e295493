#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace gr {

enum class LogLevel { Info, Warning, Error };

// The engine log. Lines go to stderr; the test harness captures them instead.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void info(const std::string& line) { write(LogLevel::Info, line); }
    static void warning(const std::string& line) { write(LogLevel::Warning, line); }
    static void error(const std::string& line) { write(LogLevel::Error, line); }
    static void write(LogLevel level, const std::string& line);

    // Replaces the stderr sink (nullptr restores it).
    static void setSink(Sink sink);
    static void setQuiet(bool quiet);  // drop info lines on stderr (headless runs)
};

// Builds a log line from pieces: logLine("size new : ", d)
template <class... T>
std::string logLine(const T&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

}  // namespace gr
