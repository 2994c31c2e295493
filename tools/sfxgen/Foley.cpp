// Interface and weather sounds: the button, thunder, speed items, the pen
// and fireworks.

#include "EffectKit.hpp"
#include "Effects.hpp"

namespace sfx::effects {

namespace {

// A smooth bump: rises in `rise`, falls away with time constant `tau`.
double roll(double t, double at, double rise, double tau) {
  double x = t - at;
  if (x < 0) return 0;
  if (x < rise) return 0.5 - 0.5 * std::cos(kPi * x / rise);
  return std::exp(-(x - rise) / tau);
}

}  // namespace

// A crisp pop: a tiny click of bright noise and a fast falling pitch blip.
Mono buttonSound() {
  Rng rng(2101);
  Mono m = silence(0.09);
  Svf hp;
  add(m, 0.0, 0.004, [&](double t) { return 0.6 * hp.highpass(rng.bipolar(), 2500) * (1.0 - t / 0.004); });
  Phasor pop, body;
  add(m, 0.0, 0.09, [&](double t) {
    double hz = expLerp(1500, 650, t / 0.025);
    double s = 0.7 * sine(pop.tick(hz)) * attackDecay(t, 0.0008, 0.013);
    s += 0.3 * sine(body.tick(320)) * attackDecay(t, 0.001, 0.01);
    return s;
  });
  return m;
}

// Thunder: a bright crack with crackle, then rolls of low rumble, each
// weaker, dying away over three seconds.
Mono samSetBgSound() {
  Rng rng(2202);
  BrownNoise brown(2203);
  Mono m = silence(2.95);
  Svf crackHp, crackLp, rumbleLp, midBp;
  // Heard from afar: the crack keeps its snap but loses its top.
  add(m, 0.0, 0.5, [&](double t) {
    double crack = crackLp.lowpass(crackHp.highpass(rng.bipolar(), 1200), 6000);
    return 0.6 * crack * attackDecay(t, 0.002, 0.05);
  });
  for (int i = 0; i < 40; ++i) {
    double at = 0.3 * rng.uniform() * rng.uniform();  // crackle bunches at the start
    double a = rng.range(0.2, 0.6);
    Svf g;
    add(m, at, 0.004, [&](double t) { return a * g.highpass(rng.bipolar(), 3000) * (1.0 - t / 0.004); });
  }
  add(m, 0.0, 2.95, [&](double t) {
    double rolls = roll(t, 0.02, 0.08, 0.35) + 0.75 * roll(t, 0.45, 0.15, 0.4) + 0.85 * roll(t, 1.05, 0.2, 0.45) +
                   0.5 * roll(t, 1.75, 0.2, 0.4) + 0.3 * roll(t, 2.25, 0.15, 0.3);
    double low = rumbleLp.lowpass(brown.tick(), 320, 0.8);
    double mid = midBp.bandpass(rng.bipolar(), 160, 1.2);
    return rolls * (1.1 * low + 0.5 * mid) * gate(t, 2.95, 0, 0.4);
  });
  return m;
}

// Speed item: a whoosh whose resonance sweeps up, with a rising tone in it.
Mono eatItemUpSpeedSound() {
  PinkNoise pink(2301);
  Mono m = silence(0.6);
  Svf sweep;
  Phasor tone;
  add(m, 0.0, 0.6, [&](double t) {
    double k = t / 0.45;
    double hz = expLerp(300, 5000, k);
    double level = breakpoints(t, {{0, 0}, {0.4, 1}, {0.6, 0}});
    double w = sweep.bandpass(pink.tick(), hz, 3.0) * 3.0;
    double s = sine(tone.tick(expLerp(300, 1500, k))) * 0.3;
    return 0.6 * level * (w + s);
  });
  return m;
}

// Slow item: a tone sinking while its vibrato slows and its colour darkens.
Mono eatItemDownSpeedSound() {
  Mono m = silence(0.9);
  Phasor p;
  Phasor lfo;
  Svf dark;
  add(m, 0.0, 0.9, [&](double t) {
    double k = t / 0.9;
    double rate = expLerp(14, 3, k);
    double hz = expLerp(900, 180, k) * (1.0 + 0.08 * sine(lfo.tick(rate)));
    double c = p.tick(hz);
    double s = sine(c) + 0.35 * sine(3 * c) + 0.15 * sine(5 * c);
    return 0.45 * dark.lowpass(s, expLerp(4000, 600, k)) * gate(t, 0.9, 0.01, 0.3);
  });
  return m;
}

// A pencil on paper while a line is drawn: band-passed noise with paper
// grain, its pressure swaying three times per period; seamless.
Mono penSound() {
  Rng rng(2401);
  const double period = 1.6, overlap = 0.25;
  Mono m = silence(period + overlap);
  Svf scratch, airy, soft;
  OnePole grain;
  add(m, 0.0, period + overlap, [&](double t) {
    double pressure = 0.75 + 0.25 * sine(3.0 * t / period) * sine(1.0 * t / period + 0.1);
    double paper = 0.55 + 0.45 * std::tanh(grain.lowpass(rng.bipolar(), 80) * 20.0);
    double s = scratch.bandpass(rng.bipolar(), 2800, 1.1) + 0.25 * airy.bandpass(rng.bipolar(), 6500, 1.5);
    return 0.4 * soft.lowpass(s, 8000) * pressure * paper;
  });
  crossfadeLoop(m, frames(period), frames(overlap));
  return m;
}

// Fireworks: a whistle rises, bursts with a boom, crackles; a second,
// smaller burst follows. A long echo places it outdoors.
Mono fireworks() {
  Rng rng(2501);
  Mono m = silence(2.8);
  Phasor whistle;
  Svf hiss;
  add(m, 0.0, 0.6, [&](double t) {
    double hz = expLerp(900, 2400, t / 0.55);
    double level = breakpoints(t, {{0, 0}, {0.5, 0.8}, {0.6, 0}});
    return level * (0.25 * sine(whistle.tick(hz)) + 0.2 * hiss.bandpass(rng.bipolar(), 5500, 1.2));
  });
  auto boom = [&](double at, double hz0, double amp) {
    Phasor p;
    Svf body;
    add(m, at, 0.8, [&, hz0, amp](double t) {
      double s = sine(p.tick(expLerp(hz0, hz0 * 0.55, t / 0.3))) * attackDecay(t, 0.002, 0.22);
      double n = body.lowpass(rng.bipolar(), expLerp(2500, 400, t / 0.3)) * attackDecay(t, 0.001, 0.12);
      return amp * (0.8 * s + 0.7 * n) * gate(t, 0.8, 0, 0.1);
    });
  };
  auto crackle = [&](double from, double seconds, int count, double amp) {
    for (int i = 0; i < count; ++i) {
      double at = from - seconds * 0.35 * std::log(1.0 - 0.95 * rng.uniform());  // thinning out
      double a = amp * rng.range(0.3, 1.0);
      double hz = rng.range(2500, 7000);
      Svf g;
      add(m, at, 0.003, [&](double t) { return a * g.bandpass(rng.bipolar(), hz, 1.5) * (1.0 - t / 0.003); });
    }
  };
  boom(0.6, 80, 0.8);
  crackle(0.7, 1.0, 140, 0.9);
  boom(1.35, 110, 0.45);
  crackle(1.45, 0.8, 80, 0.6);
  Echo echo(0.23, 0.3, 2500);
  for (float& s : m) s = static_cast<float>(s + 0.35 * echo.tick(s));
  fitLength(m, 2.8);
  return m;
}

}  // namespace sfx::effects
