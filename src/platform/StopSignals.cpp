/*
 * The handler stores the signal number for stopSignal() to return, and puts the default action
 * back.
 */
#include "platform/StopSignals.hpp"

#include <csignal>

namespace gr {

namespace {

volatile std::sig_atomic_t gStop = 0;

extern "C" void onStopSignal(int sig) {
    gStop = sig;
    std::signal(sig, SIG_DFL);
}

}  // namespace

void installStopSignals() {
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    // Interrupted reads and writes resume instead of failing with EINTR.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

int stopSignal() { return int(gStop); }

}  // namespace gr
