// Tuned effects: praise grades, coins, fanfares, growth and rewards.
// All in C major unless noted, so jingles that follow one another agree.

#include "EffectKit.hpp"
#include "Effects.hpp"

namespace sfx::effects {

namespace {

// High sine pings scattered over a window: glitter on top of a jingle.
void sparkle(Mono& out, Rng& rng, double from, double to, int count, double loHz, double hiHz, double amp) {
  for (int i = 0; i < count; ++i) {
    double start = rng.range(from, to);
    double hz = rng.range(loHz, hiHz);
    double a = amp * rng.range(0.5, 1.0);
    Phasor p;
    add(out, start, 0.12, [&](double t) { return a * sine(p.tick(hz)) * attackDecay(t, 0.001, 0.02); });
  }
}

}  // namespace

// Two soft marimba notes a fourth apart: "fine".
Mono notBad() {
  Mono m = silence(0.7);
  marimba(m, note(0.00, 67, 0.5));
  marimba(m, note(0.12, 72, 0.55));
  addRoom(m, 0.5, 0.6, 0.5);
  fitLength(m, 0.7);
  return m;
}

// A rising major triad on marimba, a quiet bell an octave up doubling it.
Mono good() {
  Mono m = silence(0.8);
  const double notes[3] = {72, 76, 79};
  for (int i = 0; i < 3; ++i) {
    marimba(m, note(0.09 * i, notes[i], 0.5));
    bell(m, note(0.09 * i, notes[i] + 12, 0.08), 3.5, 1.0, 0.5);
  }
  addRoom(m, 0.55, 0.5, 0.6);
  fitLength(m, 0.8);
  return m;
}

// Higher triad in bells that lands on a ringing dyad, a little glitter.
Mono great() {
  Rng rng(303);
  Mono m = silence(1.0);
  const double notes[3] = {76, 79, 84};
  for (int i = 0; i < 3; ++i) {
    bell(m, note(0.08 * i, notes[i], 0.32), 3.5, 1.6, 0.7);
    marimba(m, note(0.08 * i, notes[i], 0.3));
  }
  bell(m, note(0.26, 84, 0.3), 3.5, 1.4, 1.0);
  bell(m, note(0.26, 88, 0.25), 3.5, 1.4, 1.0);
  sparkle(m, rng, 0.25, 0.6, 6, 3000, 6000, 0.05);
  addRoom(m, 0.6, 0.5, 0.7);
  fitLength(m, 1.0);
  return m;
}

// The best grade: a two-octave arpeggio, a full chord and a shower of glitter.
Mono perfect() {
  Rng rng(404);
  Mono m = silence(1.4);
  const double notes[5] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) {
    musicBox(m, note(0.065 * i, notes[i], 0.35));
    marimba(m, note(0.065 * i, notes[i] - 12, 0.2));
  }
  for (double n : {84.0, 88.0, 91.0, 96.0}) bell(m, note(0.36, n, 0.18), 3.5, 1.8, 1.2);
  sparkle(m, rng, 0.3, 1.0, 18, 2500, 7500, 0.05);
  addRoom(m, 0.7, 0.4, 0.8);
  fitLength(m, 1.4);
  return m;
}

// The counter stops: a register "chk" and two bright dings.
Mono stopCountCoin() {
  Rng rng(505);
  Mono m = silence(0.7);
  Svf bp;
  add(m, 0.0, 0.03, [&](double t) { return 0.5 * bp.bandpass(rng.bipolar(), 3200, 1.5) * attackDecay(t, 0.001, 0.006); });
  coinDing(m, 0.02, midiToHz(95), 0.35, 0.18);
  coinDing(m, 0.10, midiToHz(100), 0.4, 0.3);
  addRoom(m, 0.4, 0.5, 0.4);
  fitLength(m, 0.7);
  return m;
}

// The minigame's end screen: a harp strum up a C major chord and a bell chord.
Mono winMinigame() {
  Mono m = silence(1.8);
  const double strum[7] = {60, 64, 67, 72, 76, 79, 84};
  for (int i = 0; i < 7; ++i) pluck(m, note(0.035 * i, strum[i], 0.3, 1.0, 700 + i), 0.55, 1.6);
  for (double n : {79.0, 84.0, 88.0}) bell(m, note(0.3, n, 0.16), 3.5, 1.2, 1.0);
  marimba(m, note(0.3, 48, 0.35));
  addRoom(m, 0.7, 0.5, 0.7);
  fitLength(m, 1.8);
  return m;
}

// Level won: a brass call (three pickups and a long note), then a held
// major chord with bells; bright and done within three seconds.
Mono gameWinSound() {
  Rng rng(606);
  Mono m = silence(2.8);
  struct N {
    double at, midi, len;
  };
  const N call[] = {{0.00, 67, 0.11}, {0.13, 67, 0.11}, {0.26, 67, 0.11}, {0.39, 72, 0.45},
                    {0.90, 76, 0.13}, {1.05, 79, 1.0}};
  for (const N& n : call) brass(m, note(n.at, n.midi, 0.32, n.len), 1.0);
  brass(m, note(1.05, 72, 0.16, 1.0), 0.7);
  brass(m, note(1.05, 76, 0.16, 1.0), 0.7);
  brass(m, note(1.05, 60, 0.16, 1.0), 0.6);
  for (double n : {84.0, 88.0, 91.0}) bell(m, note(1.05, n, 0.1), 3.5, 1.5, 1.2);
  sparkle(m, rng, 1.05, 1.8, 14, 3000, 7000, 0.04);
  softKick(m, note(0.39, 0, 0.4));
  softKick(m, note(1.05, 0, 0.5));
  addRoom(m, 0.65, 0.5, 0.6);
  fitLength(m, 2.8);
  return m;
}

// Level lost: a muted horn stepping down by semitones, the last note
// sagging with a slow vibrato; a "wah" filter on every note.
Mono gameLoseSound() {
  Mono m = silence(2.6);
  struct N {
    double at, midi, len;
  };
  const N phrase[] = {{0.0, 67, 0.34}, {0.4, 66, 0.34}, {0.8, 65, 0.34}, {1.2, 64, 1.1}};
  for (const N& n : phrase) {
    bool last = &n == &phrase[3];
    Svf wah;
    Phasor p;
    double hz0 = midiToHz(n.midi);
    add(m, n.at, n.len + 0.1, [&](double t) {
      double bend = last ? std::pow(2.0, (-0.6 * clamp01((t - 0.5) / 0.6)) / 12.0) : 1.0;
      double vib = last ? 1.0 + 0.012 * clamp01((t - 0.2) / 0.3) * sine(t * 5.0) : 1.0;
      double hz = hz0 * bend * vib;
      double cutoff = 350.0 + 1500.0 * breakpoints(t / n.len, {{0, 0}, {0.25, 1}, {1.0, 0.15}});
      double s = wah.lowpass(additiveSaw(p.tick(hz), hz, 30), cutoff, 2.2);
      return 0.45 * s * gate(t, n.len + 0.1, 0.02, 0.12);
    });
  }
  addRoom(m, 0.55, 0.6, 0.5);
  fitLength(m, 2.6);
  return m;
}

// Growth: a fast pentatonic run of bells up two octaves over a rising hum,
// ending in a shimmering chord.
Mono bienHinhSound() {
  Rng rng(707);
  Mono m = silence(1.5);
  const double run[9] = {72, 74, 76, 79, 81, 84, 86, 88, 91};
  for (int i = 0; i < 9; ++i) bell(m, note(0.05 * i, run[i], 0.22), 3.5, 1.2, 0.6);
  Phasor hum;
  add(m, 0.0, 0.55, [&](double t) {
    double hz = expLerp(220, 880, t / 0.5);
    return 0.18 * sine(hum.tick(hz)) * gate(t, 0.55, 0.15, 0.15);
  });
  for (double n : {84.0, 88.0, 91.0, 96.0}) musicBox(m, note(0.47, n, 0.14));
  sparkle(m, rng, 0.45, 1.0, 10, 3000, 7000, 0.04);
  addRoom(m, 0.7, 0.4, 0.7);
  fitLength(m, 1.5);
  return m;
}

// Extra life: a G major arpeggio climbing two octaves on a chip lead, a
// held top note, echoing.
Mono eatItem1UpSound() {
  Mono m = silence(0.9);
  const double run[6] = {67, 71, 74, 79, 83, 86};
  for (int i = 0; i < 6; ++i) chip(m, note(0.055 * i, run[i], 0.28, 0.05));
  chip(m, note(0.34, 91, 0.3, 0.18));
  Echo echo(0.11, 0.3, 3000);
  for (float& s : m) s = static_cast<float>(s + 0.3 * echo.tick(s));
  fitLength(m, 0.9);
  return m;
}

// Aquarium coin reaches the counter: two quick bright dings a fourth apart.
Mono addCoinSound() {
  Mono m = silence(0.5);
  coinDing(m, 0.0, midiToHz(83), 0.4, 0.09);
  coinDing(m, 0.07, midiToHz(88), 0.45, 0.22);
  fitLength(m, 0.5);
  return m;
}

// Count-up ticks: eight small dings, two pitches alternating, one period.
Mono coinCount() {
  Rng rng(808);
  const double period = 0.48;
  Mono m = silence(period);
  for (int i = 0; i < 8; ++i) {
    double hz = midiToHz(i % 2 ? 98 : 96);
    coinDing(m, i * period / 8, hz, 0.3 * rng.range(0.85, 1.0), 0.035);
  }
  foldLoop(m, frames(period));
  return m;
}

// Glass filling up (a rising resonance in pouring noise), a crystal ping
// and glitter as it brims.
Mono minigameWin() {
  Rng rng(909);
  Mono m = silence(1.9);
  Svf fill1, fill2;  // two in a row: a narrow resonance, little hiss around it
  add(m, 0.0, 0.8, [&](double t) {
    double hz = expLerp(500, 2400, t / 0.8);
    double s = fill2.bandpass(fill1.bandpass(rng.bipolar(), hz, 6.0), hz, 6.0);
    return 1.2 * s * gate(t, 0.8, 0.1, 0.12);
  });
  const double ratio[4] = {1.0, 2.32, 4.25, 6.63};
  const double level[4] = {1.0, 0.4, 0.18, 0.08};
  for (int k = 0; k < 4; ++k) {
    Phasor p;
    double tau = 0.6 / (1.0 + k);
    add(m, 0.75, 1.1, [&](double t) {
      return 0.5 * level[k] * sine(p.tick(1318.5 * ratio[k])) * attackDecay(t, 0.001, tau) * gate(t, 1.1, 0, 0.1);
    });
  }
  sparkle(m, rng, 0.75, 1.5, 24, 3500, 8500, 0.08);
  addRoom(m, 0.6, 0.4, 0.6);
  fitLength(m, 1.9);
  return m;
}

}  // namespace sfx::effects
