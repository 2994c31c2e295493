/*
 * Lays decaying partials and room reverb into the caller's mono buffer, and sets its length.
 */
#include "EffectKit.hpp"

namespace sfx::effects {

void coinDing(Mono& out, double start, double hz, double amp, double tau) {
  static const double ratio[4] = {1.0, 2.76, 5.40, 8.93};
  static const double level[4] = {1.0, 0.45, 0.22, 0.10};
  for (int k = 0; k < 4; ++k) {
    Phasor p;
    // Higher partials die sooner: with tau 0.34, k = 3 gets 0.34 / 3.4 = 0.1 s.
    double partialTau = tau / (1.0 + 0.8 * k);
    add(out, start, partialTau * 7.0, [&](double t) {
      return amp * level[k] * sine(p.tick(hz * ratio[k])) * attackDecay(t, 0.0008, partialTau);
    });
  }
}

void addRoom(Mono& m, double roomSize, double damping, double wet) {
  Reverb room(roomSize, damping);
  Mono in = m;
  // The reverb stops with its input, so two seconds of silence give the tail room.
  in.resize(m.size() + frames(2.0), 0.0f);
  Mono l, r;
  room.process(in, Mono(), l, r, wet);
  m.resize(in.size(), 0.0f);
  for (std::size_t i = 0; i < m.size(); ++i) m[i] += 0.5f * (l[i] + r[i]);
}

void fitLength(Mono& m, double seconds) { m.resize(frames(seconds), 0.0f); }

}  // namespace sfx::effects
