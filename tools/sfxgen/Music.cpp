/*
 * Turns a track's text scores into a stereo loop. The chords are parsed first, because pattern and
 * chord parts take their pitches from them bar by bar. Each part then becomes a list of events on
 * a global step grid, which a voice or drum plays into a mono buffer of its own. Those buffers are
 * panned into shared dry and reverb-send pairs, the room runs over them, and the result is folded
 * to the loop length. A score the parser rejects throws an error naming the track.
 */
#include "Music.hpp"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

#include "Dsp.hpp"
#include "Instruments.hpp"

namespace sfx {

namespace {

// One sounding note or drum hit. A chord makes one event per tone, so several events may share a
// step.
struct Event {
  int step = 0;      // global step index
  int steps = 1;     // written length in steps
  double midi = 60;
  double velocity = 1;
  char drum = 0;     // k, h, t for drum events
};

// Never returns, so callers can go on as if the value they checked were valid.
[[noreturn]] void fail(const Track& t, const std::string& what) {
  throw std::runtime_error("track " + t.name + ": " + what);
}

std::vector<std::string> tokens(const std::string& score) {
  // Bar lines need no spaces around them.
  std::string s;
  for (char c : score) {
    if (c == '|') {
      s += " | ";
    } else {
      s += c;
    }
  }
  std::vector<std::string> out;
  std::istringstream in(s);
  std::string tok;
  while (in >> tok) out.push_back(tok);
  return out;
}

// Splits a score into bars of tokens, checking each bar's step count.
std::vector<std::vector<std::string>> barsOf(const Track& t, const std::string& score,
                                             const std::string& part, int steps) {
  // Starts with one open bar, and each bar line opens another. A closing bar line therefore leaves
  // an empty bar at the end, which is dropped below; an empty bar elsewhere fails the step count.
  std::vector<std::vector<std::string>> bars(1);
  for (const auto& tok : tokens(score)) {
    if (tok == "|") {
      bars.emplace_back();
    } else {
      bars.back().push_back(tok);
    }
  }
  if (bars.back().empty() && bars.size() > 1) bars.pop_back();
  for (std::size_t b = 0; b < bars.size(); ++b) {
    if (static_cast<int>(bars[b].size()) != steps) {
      fail(t, part + " bar " + std::to_string(b + 1) + " has " + std::to_string(bars[b].size()) +
                  " steps, expected " + std::to_string(steps));
    }
  }
  return bars;
}

// Pitch of a 0-based scale index (may be negative or past 6) in the track's key.
int scalePitch(const Track& t, int index) {
  // Rounds the octave down for negative indices, so the degree stays within 0..6: index -1 gives
  // octave -1 and degree 6, and -7 gives octave -1 and degree 0. Plain division would give octave
  // 0 for -1 and read before the start of the scale.
  int octave = index >= 0 ? index / 7 : -((-index + 6) / 7);
  int degree = index - octave * 7;
  return t.rootMidi + 12 * octave + t.scale[degree];
}

struct Pitch {
  int index = 0;   // scale index (0-based) or chord tone
  int octave = 0;
  int chroma = 0;
};

// Reads accidentals, then exactly one digit, then octave marks: "b3'" gives chroma -1, index 3,
// octave 1. The digit is stored as written, so callers check its range and subtract 1 where they
// need a scale index. On false, p may be partly filled.
bool parsePitch(const std::string& tok, Pitch& p) {
  std::size_t i = 0;
  p = Pitch{};
  while (i < tok.size() && (tok[i] == '#' || tok[i] == 'b')) p.chroma += tok[i++] == '#' ? 1 : -1;
  if (i >= tok.size() || !std::isdigit(static_cast<unsigned char>(tok[i]))) return false;
  p.index = tok[i++] - '0';
  for (; i < tok.size(); ++i) {
    if (tok[i] == '\'') {
      ++p.octave;
    } else if (tok[i] == ',') {
      --p.octave;
    } else {
      return false;
    }
  }
  return true;
}

// An empty mask plays every bar. Otherwise the mask repeats over the track and '-' silences its
// bar, so "x-" plays bars 0, 2, 4 and so on.
bool barPlays(const Part& p, int bar) {
  if (p.bars.empty()) return true;
  return p.bars[static_cast<std::size_t>(bar) % p.bars.size()] != '-';
}

// The chord root of a bar placed within half an octave of the part's centre.
int chordRootNear(const Track& t, int degreeIndex, int center) {
  // The window from center - 6 to center + 5 holds exactly twelve semitones, so one octave of the
  // root fits and the two loops cannot undo each other. With centre 48, pitch 67 drops to 55 and
  // then to 43.
  int pitch = scalePitch(t, degreeIndex);
  while (pitch < center - 6) pitch += 12;
  while (pitch >= center + 6) pitch -= 12;
  return pitch;
}

// Gives one 0-based scale degree per bar. The count must equal the track's bars because the event
// builders index this list by bar without wrapping.
std::vector<int> chordDegrees(const Track& t) {
  std::vector<int> out;
  for (const auto& tok : tokens(t.chords)) {
    if (tok == "|") continue;
    Pitch p;
    if (!parsePitch(tok, p) || p.index < 1 || p.index > 7) fail(t, "bad chord '" + tok + "'");
    out.push_back(p.index - 1);
  }
  if (static_cast<int>(out.size()) != t.bars) {
    fail(t, "chords give " + std::to_string(out.size()) + " bars, expected " + std::to_string(t.bars));
  }
  return out;
}

// Semitones above the chord root of chord tone 1, 3, 5, 7 or 8.
int chordToneOffset(const Track& t, int chordDegree, int tone) {
  // Counts in scale steps, so the chord quality follows from the key. In a major scale, tone 3
  // over degree index 4 is index 6 minus index 4, 11 - 7 = 4 semitones, while tone 7 comes out as
  // 10.
  int step = tone == 8 ? 7 : tone - 1;
  return scalePitch(t, chordDegree + step) - scalePitch(t, chordDegree);
}

// Appends a note, or lengthens the last one when the token is a hold.
struct EventSink {
  std::vector<Event>& events;
  // True only while the last event may still be lengthened; note() sets it after the push, so
  // hold() never touches an empty list.
  bool open = false;
  void hold() {
    if (open) ++events.back().steps;
  }
  void rest() { open = false; }
  void note(int step, double midi, double velocity) {
    events.push_back(Event{step, 1, midi, velocity, 0});
    open = true;
  }
};

double accent(const Track& t, int stepInBar) {
  // At least 1, so the modulo below cannot divide by zero when a bar has fewer steps than beats.
  // With 16 steps and 4 beats, steps 4, 8 and 12 get the middle accent.
  int stepsPerBeat = std::max(1, t.stepsPerBar / t.beatsPerBar);
  if (stepInBar == 0) return 1.0;
  if (stepInBar % stepsPerBeat == 0) return 0.85;
  return 0.72;
}

std::vector<Event> melodyEvents(const Track& t, const Part& part, const std::string& label) {
  auto bars = barsOf(t, part.notes, label, t.stepsPerBar);
  std::vector<Event> events;
  // One sink serves the whole track, so a dot at the start of a bar lengthens a note from the bar
  // before.
  EventSink sink{events};
  for (int bar = 0; bar < t.bars; ++bar) {
    const auto& toks = bars[static_cast<std::size_t>(bar) % bars.size()];
    bool plays = barPlays(part, bar);
    for (int s = 0; s < t.stepsPerBar; ++s) {
      const std::string& tok = toks[static_cast<std::size_t>(s)];
      int step = bar * t.stepsPerBar + s;
      // Tested before the mask, so leading dots in a silenced bar still extend a note that is
      // sounding; the first other token ends it.
      if (tok == ".") {
        sink.hold();
      } else if (tok == "-" || !plays) {
        sink.rest();
      } else {
        Pitch p;
        if (!parsePitch(tok, p) || p.index < 1 || p.index > 7) {
          fail(t, label + " bar " + std::to_string(bar + 1) + ": bad note '" + tok + "'");
        }
        // The root inside scalePitch cancels out, which puts degree 1 at the part's centre. In a
        // major scale with centre 72, "5'" is index 11, 19 semitones up, giving 91.
        double midi = scalePitch(t, p.index - 1 + 7 * p.octave) + p.chroma + (part.center - t.rootMidi);
        sink.note(step, midi, accent(t, s));
      }
    }
  }
  return events;
}

std::vector<Event> patternEvents(const Track& t, const Part& part, const std::vector<int>& chords,
                                 const std::string& label) {
  auto bars = barsOf(t, part.notes, label, t.stepsPerBar);
  std::vector<Event> events;
  for (int bar = 0; bar < t.bars; ++bar) {
    if (!barPlays(part, bar)) continue;
    const auto& toks = bars[static_cast<std::size_t>(bar) % bars.size()];
    int chord = chords[static_cast<std::size_t>(bar)];
    int root = chordRootNear(t, chord, part.center);
    // Index of the first event of the latest sounding step. A dot lengthens everything from here
    // on, so all tones of a chord are held together.
    std::size_t firstOfStep = events.size();
    // Reset in each bar, unlike in the melody, so a hold never carries one bar's chord into the
    // next.
    bool open = false;
    for (int s = 0; s < t.stepsPerBar; ++s) {
      const std::string& tok = toks[static_cast<std::size_t>(s)];
      int step = bar * t.stepsPerBar + s;
      if (tok == ".") {
        if (open) {
          for (std::size_t i = firstOfStep; i < events.size(); ++i) ++events[i].steps;
        }
        continue;
      }
      firstOfStep = events.size();
      open = false;
      if (tok == "-") continue;
      if (tok == "c") {
        int tones[4] = {1, 3, 5, 7};
        for (int k = 0; k < (t.sevenths ? 4 : 3); ++k) {
          events.push_back(Event{step, 1, double(root + chordToneOffset(t, chord, tones[k])), accent(t, s), 0});
        }
        open = true;
        continue;
      }
      Pitch p;
      // Accidentals are refused because the digit names a chord tone; octave marks are allowed and
      // shift it by 12 each.
      bool ok = parsePitch(tok, p) && p.chroma == 0 &&
                (p.index == 1 || p.index == 3 || p.index == 5 || p.index == 7 || p.index == 8);
      if (!ok) fail(t, label + " bar " + std::to_string(bar + 1) + ": bad chord tone '" + tok + "'");
      double midi = root + chordToneOffset(t, chord, p.index) + 12 * p.octave;
      events.push_back(Event{step, 1, midi, accent(t, s), 0});
      open = true;
    }
  }
  return events;
}

// Whole-bar chords voiced closely around the centre.
std::vector<Event> chordEvents(const Track& t, const Part& part, const std::vector<int>& chords) {
  std::vector<Event> events;
  for (int bar = 0; bar < t.bars; ++bar) {
    if (!barPlays(part, bar)) continue;
    int chord = chords[static_cast<std::size_t>(bar)];
    int tones[4] = {1, 3, 5, 7};
    for (int k = 0; k < (t.sevenths ? 4 : 3); ++k) {
      // Each tone is moved on its own into center - 5 to center + 6, which produces inversions
      // rather than parallel jumps. With centre 60, the tones 67, 71, 74 become 55, 59, 62.
      int pitch = scalePitch(t, chord) + chordToneOffset(t, chord, tones[k]);
      while (pitch < part.center - 5) pitch += 12;
      while (pitch >= part.center + 7) pitch -= 12;
      events.push_back(Event{bar * t.stepsPerBar, t.stepsPerBar, double(pitch), 0.8, 0});
    }
  }
  return events;
}

std::vector<Event> drumEvents(const Track& t, const Part& part, const std::string& label) {
  auto bars = barsOf(t, part.notes, label, t.stepsPerBar);
  std::vector<Event> events;
  for (int bar = 0; bar < t.bars; ++bar) {
    if (!barPlays(part, bar)) continue;
    const auto& toks = bars[static_cast<std::size_t>(bar) % bars.size()];
    for (int s = 0; s < t.stepsPerBar; ++s) {
      // Each letter in a token is a separate hit on the same step, so "kh" sounds both. A dot is
      // the rest here; '-' is rejected as a bad drum.
      for (char c : toks[static_cast<std::size_t>(s)]) {
        if (c == '.') continue;
        if (c != 'k' && c != 'h' && c != 't') {
          fail(t, label + " bar " + std::to_string(bar + 1) + ": bad drum '" + std::string(1, c) + "'");
        }
        events.push_back(Event{bar * t.stepsPerBar + s, 1, 0, accent(t, s), c});
      }
    }
  }
  return events;
}

void renderPart(const Track& t, const Part& part, const std::vector<int>& chords, std::size_t index,
                Mono& out) {
  const std::string label = "part " + std::to_string(index + 1) + " (" + part.instrument + ")";
  // Beats per bar over steps per bar scales the beat: 120 bpm with 4 beats in 16 steps gives 0.125
  // s.
  const double stepSeconds = 60.0 / t.bpm * t.beatsPerBar / t.stepsPerBar;
  // Seeded from the track and the part's position, so a render can be repeated. Moving a part
  // changes its random timing and levels.
  Rng rng(t.seed * 7919 + index * 104729 + 17);
  if (part.kind == PartKind::Bubbles) {
    // For bubbles the notes field is a plain count per bar, not a score. Starts fall at random
    // within the bar, so no events are built.
    int perBar = std::stoi(part.notes);
    for (int bar = 0; bar < t.bars; ++bar) {
      if (!barPlays(part, bar)) continue;
      for (int i = 0; i < perBar; ++i) {
        NoteOn n;
        n.start = (bar + rng.uniform()) * stepSeconds * t.stepsPerBar;
        n.hz = rng.range(500, 1400);
        n.amp = part.gain * rng.range(0.4, 1.0);
        bubble(out, n, rng.range(0.3, 0.9), rng.range(0.015, 0.04));
      }
    }
    return;
  }
  std::vector<Event> events;
  switch (part.kind) {
    case PartKind::Melody: events = melodyEvents(t, part, label); break;
    case PartKind::Pattern: events = patternEvents(t, part, chords, label); break;
    case PartKind::Chords: events = chordEvents(t, part, chords); break;
    case PartKind::Drums: events = drumEvents(t, part, label); break;
    case PartKind::Bubbles: break;
  }
  VoiceFn voice = part.kind == PartKind::Drums ? nullptr : voiceByName(part.instrument);
  for (const Event& e : events) {
    NoteOn n;
    // Delays odd steps by a fraction of a step: swing 0.3 on 0.125 s steps is 37.5 ms.
    double swing = (e.step % 2 == 1) ? t.swing * stepSeconds : 0.0;
    // A few milliseconds of looseness keeps the grid from sounding mechanical.
    n.start = e.step * stepSeconds + swing + rng.range(0.0, 0.006);
    n.length = e.steps * stepSeconds * part.legato;
    n.amp = part.gain * e.velocity * rng.range(0.9, 1.0);
    // Each event draws timing, level and seed in this order, for drums too. Adding or removing a
    // draw changes every later note of the part.
    n.seed = rng.next();
    if (part.kind == PartKind::Drums) {
      switch (e.drum) {
        case 'k': softKick(out, n); break;
        case 'h': shaker(out, n); break;
        case 't': n.hz = 1700; woodTick(out, n); break;
      }
    } else {
      n.hz = midiToHz(e.midi);
      voice(out, n);
    }
  }
}

}  // namespace

double trackSeconds(const Track& t) { return t.bars * t.beatsPerBar * 60.0 / t.bpm; }

Clip renderTrack(const Track& t) {
  // scalePitch indexes degrees 0..6 unchecked, so this must come before the chords are used.
  if (t.scale.size() != 7) fail(t, "the scale needs seven degrees");
  const std::vector<int> chords = chordDegrees(t);
  const std::size_t loop = frames(trackSeconds(t));
  Mono dryL(loop, 0.0f), dryR(loop, 0.0f), sendL(loop, 0.0f), sendR(loop, 0.0f);
  for (std::size_t i = 0; i < t.parts.size(); ++i) {
    const Part& part = t.parts[i];
    Mono voice;
    renderPart(t, part, chords, i, voice);
    // Equal-power pan.
    double angle = (clamp01((part.pan + 1.0) * 0.5)) * kPi * 0.5;
    // The factor of root two makes the centre unity: pan 0 gives 1 on both sides, pan -1 gives
    // about 1.41 left and 0 right.
    double gl = std::cos(angle) * std::sqrt(2.0), gr = std::sin(angle) * std::sqrt(2.0);
    mixInto(dryL, voice, 0, gl);
    mixInto(dryR, voice, 0, gr);
    mixInto(sendL, voice, 0, gl * part.reverb);
    mixInto(sendR, voice, 0, gr * part.reverb);
  }
  // Room tail: enough silence after the last note for it to die out before folding.
  const std::size_t tail = frames(8.0);
  // Measured from the buffers as they stand after mixing, so notes that ring beyond the loop also
  // get the full tail.
  std::size_t total = std::max(dryL.size(), sendL.size()) + tail;
  for (Mono* m : {&dryL, &dryR, &sendL, &sendR}) m->resize(total, 0.0f);
  Reverb room(t.roomSize, t.roomDamping);
  // Must run before the folds, while the buffers still have room for the reverb's decay.
  room.process(sendL, sendR, dryL, dryR, t.roomWet);
  foldLoop(dryL, loop);
  foldLoop(dryR, loop);

  Clip clip;
  clip.channels = 2;
  clip.samples.resize(loop * 2);
  for (std::size_t i = 0; i < loop; ++i) {
    clip.samples[2 * i] = dryL[i];
    clip.samples[2 * i + 1] = dryR[i];
  }
  return clip;
}

}  // namespace sfx
