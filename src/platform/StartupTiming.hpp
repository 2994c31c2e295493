#pragma once
// Where the start goes: with GULPREEF_STARTUP_TIMING set, each stage of the
// start-up up to the first frame (and of the exit) logs one line to stderr:
//   "startup: window 12.3 ms (at 45.6 ms)"
// the time since the previous stage, and since the process started.
namespace gr {

// The process start as near as we can take it (a static initialiser).
double msSinceProcessStart();
// Logs the stage when timing is on; nearly free otherwise.
void startupStage(const char* name);
bool startupTimingOn();

}  // namespace gr
