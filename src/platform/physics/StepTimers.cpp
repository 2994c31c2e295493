// Box2D times every island of every step for its profile, which we never read:
// with each fish an island of its own, the clock reads cost a sixth of the step.
// The library calls its timer through the dynamic linker, so these empty ones,
// linked into every program of ours, take its place.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
