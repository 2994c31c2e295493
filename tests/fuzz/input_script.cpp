// Input scripts: parsing, then replaying up to ten seconds of frames into the input queue.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/input/Input.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/Log.hpp"

// Parses the fuzzer's bytes as an input script and, if that succeeds, replays it at 60 frames a
// second into a fresh input queue; logging is silenced once per process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        gr::Log::setSink([](gr::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    gr::InputScript script;
    std::string error;
    if (!script.parse(std::string(reinterpret_cast<const char*>(data), size), error)) return 0;
    gr::Input input;
    long long frames = std::min<long long>(script.framesToEnd(1.0 / 60.0), 600);
    for (long long f = 0; f < frames; ++f) {
        // Times start at 1/60 s, so the 600th frame feeds exactly 10.0 s.
        if (script.feed(double(f + 1) / 60.0, input)) break;
        input.beginFrame();
    }
    return 0;
}
