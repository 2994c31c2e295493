#pragma once
// SIGTERM and SIGINT ask the run to stop: the handler only raises a flag, and the main
// loop ends at the next frame boundary so that the store is committed on the way out.
// A second signal of the same kind, while the game is still finishing, acts at once.
namespace gr {

void installStopSignals();
// The signal that asked to stop, or 0.
int stopSignal();
// Exit status for a run ended by a signal: 128 + its number.
inline int stopExitStatus(int sig) { return 128 + sig; }

}  // namespace gr
