#pragma once
// A tiny score format and its renderer for the looping music tracks.
//
// A track is a grid of bars, each split into equal steps. Pitches are scale
// degrees of the track's key, so a score reads like a lead sheet:
//
//   melody tokens   1..7 scale degree, ' per octave up, , per octave down,
//                   # or b before the digit for a chromatic step,
//                   .  hold the previous note one more step,  -  rest,
//                   |  bar line (checked: every bar must have its steps).
//   chord tokens    one scale degree per bar ("1 6 4 5"); a chord is the
//                   triad (or seventh chord) built on it from the scale.
//   pattern tokens  (bass, arpeggio, comping; repeated every bar over the bar's
//                   chord) 1 3 5 7 chord tones, 8 the root an octave up,
//                   ' and , octaves, c the whole chord at once, . hold, - rest.
//   drum tokens     any of k (kick) h (shaker) t (tick) per step, . nothing.
//
// Rendering wraps whatever rings past the last bar onto the first, so the
// written file loops without a seam.

#include <cstdint>
#include <string>
#include <vector>

#include "Clip.hpp"

namespace sfx {

enum class PartKind { Melody, Pattern, Chords, Drums, Bubbles };

struct Part {
  PartKind kind = PartKind::Melody;
  std::string instrument;  // a voice name, see voiceByName; unused by Drums
  std::string notes;       // tokens as above; a Bubbles part: bubbles per bar
  int center = 60;         // MIDI note the part is voiced around (a melody's degree 1)
  double gain = 0.3;
  double pan = 0;          // -1 left .. 1 right
  double reverb = 0.3;     // send to the room
  std::string bars;        // per bar: x plays, - rests; empty: every bar
  double legato = 0.95;    // fraction of the written length a note holds
};

struct Track {
  std::string name;
  double bpm = 100;
  int beatsPerBar = 4;
  int stepsPerBar = 8;
  int bars = 16;
  int rootMidi = 60;             // MIDI note of scale degree 1
  std::vector<int> scale;        // semitones of the seven degrees
  bool sevenths = false;         // chords get their seventh
  std::string chords;            // one degree per bar
  std::vector<Part> parts;
  double roomSize = 0.8, roomDamping = 0.5, roomWet = 1.0;
  double swing = 0;              // delay of every second step, as a fraction of a step
  std::uint64_t seed = 1;        // human feel: tiny timing and velocity variations
};

// Seconds the loop lasts.
double trackSeconds(const Track& t);
// Renders a stereo loop. Throws std::runtime_error naming the track, part and
// bar of a malformed score.
Clip renderTrack(const Track& t);

}  // namespace sfx
