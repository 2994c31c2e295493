/*
 * Prints the duration of each startup stage to stderr when an environment variable turns it on.
 */
#include "platform/StartupTiming.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace gr {
namespace {

const auto kProcessStart = std::chrono::steady_clock::now();
double g_lastStage = 0;

}  // namespace

double msSinceProcessStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
}

bool startupTimingOn() {
    static const bool on = [] {
        // Read once and kept; a variable that is set but empty counts as off.
        const char* v = std::getenv("GULPREEF_STARTUP_TIMING");
        return v && *v;
    }();
    return on;
}

void startupStage(const char* name) {
    if (!startupTimingOn()) return;
    double now = msSinceProcessStart();
    std::fprintf(stderr, "startup: %s %.1f ms (at %.1f ms)\n", name, now - g_lastStage, now);
    // Stages reported at 120 and 200 ms print 120, then 80.
    g_lastStage = now;
}

}  // namespace gr
