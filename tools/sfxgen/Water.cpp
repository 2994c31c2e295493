// Underwater effects: bites, gulps, bubbles, splashes, waves, the bomb and
// the tap. Water is mostly band-passed noise and bubbles whose pitch rises
// as they ring out.

#include "EffectKit.hpp"
#include "Effects.hpp"

namespace sfx::effects {

namespace {

// A gulp: a damped resonance sweeping upward, like a mouthful of water.
void gulp(Mono& out, double start, double fromHz, double toHz, double seconds, double amp) {
  Phasor p;
  OnePole soft;
  add(out, start, seconds * 2.5, [&](double t) {
    double hz = expLerp(fromHz, toHz, t / seconds);
    double c = p.tick(hz);
    double s = sine(c) + 0.3 * sine(2 * c);
    return amp * soft.lowpass(s, 2500) * attackDecay(t, 0.008, seconds * 0.45) * gate(t, seconds * 2.5, 0, 0.02);
  });
}

// Noise burst through a band-pass.
void burst(Mono& out, Rng& rng, double start, double seconds, double hz, double q, double amp, double tau) {
  Svf bp;
  add(out, start, seconds, [&](double t) {
    return amp * bp.bandpass(rng.bipolar(), hz, q) * attackDecay(t, 0.001, tau) * gate(t, seconds, 0, 0.005);
  });
}

void randomBubbles(Mono& out, Rng& rng, double from, double to, int count, double loHz, double hiHz, double amp) {
  for (int i = 0; i < count; ++i) {
    NoteOn n;
    n.start = rng.range(from, to);
    n.hz = rng.range(loHz, hiHz);
    n.amp = amp * rng.range(0.4, 1.0);
    bubble(out, n, rng.range(0.3, 1.0), rng.range(0.012, 0.04));
  }
}

}  // namespace

// The player bites: a wet chomp (noise snap and a low thud), then a gulp
// and one bubble escaping.
Mono dopMoiCaSound() {
  Rng rng(1101);
  Mono m = silence(0.38);
  burst(m, rng, 0.0, 0.04, 1500, 1.0, 0.9, 0.008);
  Phasor thud;
  add(m, 0.0, 0.08, [&](double t) { return 0.5 * sine(thud.tick(expLerp(160, 90, t / 0.05))) * attackDecay(t, 0.002, 0.025); });
  gulp(m, 0.05, 200, 520, 0.11, 0.55);
  NoteOn b = note(0.2, 0, 0.2);
  b.hz = 950;
  bubble(m, b, 0.7, 0.02);
  fitLength(m, 0.38);
  return m;
}

// An item eaten: the same gesture higher and quicker, with a little ding.
Mono dopMoiItemSound() {
  Rng rng(1202);
  Mono m = silence(0.45);
  burst(m, rng, 0.0, 0.03, 2600, 1.2, 0.6, 0.006);
  gulp(m, 0.02, 420, 1150, 0.08, 0.5);
  bell(m, note(0.08, 100, 0.12), 3.5, 1.0, 0.25);
  NoteOn b = note(0.15, 0, 0.22);
  b.hz = 1400;
  bubble(m, b, 0.8, 0.018);
  addRoom(m, 0.4, 0.5, 0.35);
  fitLength(m, 0.45);
  return m;
}

// The player is bitten: a crunch of short noise grains over a thud, then a
// tone wobbling down as if dazed.
Mono biDopSound() {
  Rng rng(1303);
  Mono m = silence(1.0);
  for (int i = 0; i < 14; ++i) {
    double at = rng.range(0.0, 0.11);
    burst(m, rng, at, 0.012, rng.range(1000, 4000), 1.5, rng.range(0.4, 0.9) * (1.0 - at * 4), 0.003);
  }
  Phasor thud;
  add(m, 0.0, 0.15, [&](double t) { return 0.6 * sine(thud.tick(expLerp(120, 60, t / 0.1))) * attackDecay(t, 0.002, 0.04); });
  Phasor p;
  OnePole soft;
  add(m, 0.1, 0.88, [&](double t) {
    double depth = 0.02 + 0.07 * clamp01(t / 0.5);
    double hz = expLerp(700, 140, t / 0.85) * (1.0 + depth * sine(t * 9.0));
    double c = p.tick(hz);
    double s = sine(c) + 0.2 * sine(3 * c);
    return 0.35 * soft.lowpass(s, 2500) * gate(t, 0.88, 0.02, 0.3);
  });
  fitLength(m, 1.0);
  return m;
}

// A wave washing in and drawing back: filtered pink noise swelling and
// brightening, with fizz as it breaks.
Mono songBienSound() {
  Rng rng(1404);
  PinkNoise pink(1405);
  BrownNoise brown(1406);
  Mono m = silence(2.6);
  Svf body, fizzHp, rumble;
  OnePole grain;
  add(m, 0.0, 2.6, [&](double t) {
    double cutoff = breakpoints(t, {{0, 250}, {0.9, 2200}, {1.6, 900}, {2.6, 300}});
    double level = breakpoints(t, {{0, 0}, {0.9, 1}, {1.3, 0.8}, {2.6, 0}});
    double wash = body.lowpass(pink.tick(), cutoff, 0.8) * level;
    double fizzLevel = breakpoints(t, {{0.7, 0}, {1.1, 1}, {2.2, 0}});
    double texture = std::max(0.0, grain.lowpass(rng.bipolar(), 40) * 6.0);
    double fizz = fizzHp.highpass(rng.bipolar(), 4000) * fizzLevel * texture;
    double low = rumble.lowpass(brown.tick(), 200) * level;
    return 0.8 * wash + 0.15 * fizz + 0.3 * low;
  });
  return m;
}

// Ambient bubbles: five of them, small and large, in a loose cluster.
Mono botNuocSound() {
  Mono m = silence(0.75);
  const double at[5] = {0.0, 0.09, 0.21, 0.28, 0.42};
  const double hz[5] = {620, 980, 760, 1250, 540};
  const double tau[5] = {0.035, 0.022, 0.03, 0.018, 0.045};
  for (int i = 0; i < 5; ++i) {
    NoteOn n;
    n.start = at[i];
    n.hz = hz[i];
    n.amp = 0.4;
    bubble(m, n, 0.6, tau[i]);
  }
  addRoom(m, 0.5, 0.6, 0.4);
  fitLength(m, 0.75);
  return m;
}

// The fish dropped into the water: an impact of bright noise falling dark,
// a low plunk, a slosh, then droplets and bubbles.
Mono thaCaXuongNuocSound() {
  Rng rng(1505);
  Mono m = silence(1.1);
  Svf impact, slosh;
  add(m, 0.0, 0.6, [&](double t) {
    double cutoff = expLerp(6000, 700, t / 0.3);
    return 0.8 * impact.lowpass(rng.bipolar(), cutoff) * attackDecay(t, 0.003, 0.11);
  });
  Phasor plunk;
  add(m, 0.0, 0.2, [&](double t) {
    return 0.5 * sine(plunk.tick(expLerp(170, 90, t / 0.12))) * attackDecay(t, 0.003, 0.05);
  });
  add(m, 0.08, 0.5, [&](double t) {
    return 0.45 * slosh.bandpass(rng.bipolar(), 600, 2.0) * breakpoints(t, {{0, 0}, {0.15, 1}, {0.5, 0}});
  });
  randomBubbles(m, rng, 0.15, 0.75, 8, 700, 2000, 0.25);
  addRoom(m, 0.5, 0.6, 0.4);
  fitLength(m, 1.1);
  return m;
}

// A bomb under water: a deep thump, a dull roar whose brightness falls,
// a crack for small speakers, and a cloud of bubbles rising after.
Mono bombSound() {
  Rng rng(1606);
  BrownNoise brown(1607);
  Mono m = silence(2.2);
  Phasor thump;
  add(m, 0.0, 1.2, [&](double t) {
    double hz = expLerp(70, 45, t / 0.5);
    return 0.9 * sine(thump.tick(hz)) * attackDecay(t, 0.004, 0.3);
  });
  Svf roar, crack, rumble;
  add(m, 0.0, 2.0, [&](double t) {
    double cutoff = expLerp(1800, 150, t / 0.9);
    double r = roar.lowpass(brown.tick(), cutoff, 0.9) * attackDecay(t, 0.005, 0.4);
    double c = crack.bandpass(rng.bipolar(), 900, 0.8) * attackDecay(t, 0.001, 0.05);
    double low = rumble.lowpass(rng.bipolar(), 90) * breakpoints(t, {{0, 0}, {0.1, 1}, {2.0, 0}});
    return 0.9 * r + 0.5 * c + 1.5 * low;
  });
  randomBubbles(m, rng, 0.25, 1.7, 26, 250, 950, 0.22);
  addRoom(m, 0.6, 0.6, 0.35);
  fitLength(m, 2.2);
  return m;
}

// Water from a tap: a pouring hiss that wavers, many small bubbles and a
// low gurgle; cross-faded into one seamless period.
Mono tapWater() {
  Rng rng(1707);
  BrownNoise brown(1708);
  const double period = 2.4, overlap = 0.3;
  Mono m = silence(period + overlap);
  Svf pour, gurgle;
  OnePole waver;
  add(m, 0.0, period + overlap, [&](double t) {
    double level = 0.8 + 0.2 * std::tanh(waver.lowpass(rng.bipolar(), 3) * 30.0);
    double hiss = pour.bandpass(rng.bipolar(), 1100, 0.7) * level;
    double low = gurgle.bandpass(brown.tick(), 260, 1.5) * (0.6 + 0.4 * sine(t * 2.0 / period));
    return 0.5 * hiss + 0.25 * low;
  });
  randomBubbles(m, rng, 0.0, period + overlap - 0.1, 90, 600, 2600, 0.1);
  crossfadeLoop(m, frames(period), frames(overlap));
  return m;
}

}  // namespace sfx::effects
