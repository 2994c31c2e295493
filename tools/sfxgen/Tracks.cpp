// The five music loops. Each has its own key, tempo, metre and band so the
// ocean levels, the menu and the aquarium's random pick never sound alike.

#include "Tracks.hpp"

namespace sfx {

namespace {

const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};
const std::vector<int> kLydian = {0, 2, 4, 6, 7, 9, 11};

Part melody(const char* instrument, int center, double gain, double pan, double reverb, const char* notes) {
  Part p;
  p.kind = PartKind::Melody;
  p.instrument = instrument;
  p.center = center;
  p.gain = gain;
  p.pan = pan;
  p.reverb = reverb;
  p.notes = notes;
  return p;
}

Part pattern(const char* instrument, int center, double gain, double pan, double reverb, const char* notes,
             const char* bars = "") {
  Part p = melody(instrument, center, gain, pan, reverb, notes);
  p.kind = PartKind::Pattern;
  p.bars = bars;
  return p;
}

Part chords(const char* instrument, int center, double gain, double reverb) {
  Part p = melody(instrument, center, gain, 0.0, reverb, "");
  p.kind = PartKind::Chords;
  return p;
}

Part drums(double gain, const char* notes) {
  Part p = melody("drums", 0, gain, 0.05, 0.08, notes);
  p.kind = PartKind::Drums;
  return p;
}

Part bubbles(int perBar, double gain, double pan) {
  Part p = melody("bubble", 0, gain, pan, 0.5, "");
  p.kind = PartKind::Bubbles;
  p.notes = std::to_string(perBar);
  return p;
}

// Ocean levels: D dorian, 100 BPM, marimba over harp and a soft pad; a
// steady light groove that stays out of the way of play.
Track level() {
  Track t;
  t.name = "music_level";
  t.bpm = 100;
  t.bars = 16;
  t.rootMidi = 62;
  t.scale = kDorian;
  t.chords = "1 4 1 7 | 1 4 3 7 | 3 7 4 1 | 3 7 4 7";
  t.roomSize = 0.8;
  t.seed = 11;
  t.parts = {
      melody("marimba", 74, 0.34, -0.15, 0.25,
             "5 . . 3 1 . 3 . | 4 . 6 . 1' . 6 . | 5 . . 3 2 . 1 . | 7, . 2 . 4 . - - |"
             "5 . . 3 1 . 3 5 | 6 . 1' . 2' . 1' 6 | 7 . 5 . 3 . 5 . | 4 . 2 . 7, . . - |"
             "5 . 7 . 1' . 3' . | 2' . 1' 7 . . 5 . | 4 . 6 . 1' . 2' . | 1' . . . 5 . . - |"
             "5 . 7 . 1' . 3' . | 4' . 3' 2' . . 1' . | 2' . 1' . 6 . 4 . | 7 . 2' . 1' . 7 ."),
      chords("pad", 62, 0.09, 0.5),
      pattern("harp", 50, 0.36, 0.4, 0.4, "1 5 8 5 3' 5 8 5"),
      pattern("bass", 38, 0.15, 0.0, 0.05, "1 . . 5 8 . 5 ."),
      drums(0.16, "k . h . t . h ."),
      bubbles(2, 0.11, 0.6),
  };
  return t;
}

// Main menu: F major with seventh chords, 84 BPM, breathy flute over
// electric-piano comping; warm and inviting.
Track menu() {
  Track t;
  t.name = "music_menu";
  t.bpm = 84;
  t.bars = 12;
  t.rootMidi = 65;
  t.scale = kMajor;
  t.sevenths = true;
  t.chords = "1 5 6 4 | 1 5 4 5 | 6 3 4 5";
  t.roomSize = 0.7;
  t.seed = 23;
  t.parts = {
      melody("flute", 77, 0.28, 0.1, 0.35,
             "3 . . 2 1 . . 5, | 2 . . . 7, . 5, . | 3 . 1 . 6, . 1 . | 4 . . 3 2 . . - |"
             "3 . . 5 1' . . 7 | 7 . . 5 2' . . 1' | 1' . 6 . 4 . 6 . | 5 . . . - . 5 6 |"
             "1' . . 6 3' . 2' 1' | 7 . . 5 3 . 5 . | 6 . . 4 1' . 6 . | 5 . . . 2 . 4 ."),
      pattern("epiano", 60, 0.11, -0.3, 0.3, "c . . c . c . ."),
      chords("pad", 60, 0.085, 0.6),
      pattern("bass", 41, 0.22, 0.0, 0.05, "1 . . . 5, . 1 ."),
      drums(0.18, "k . . h t . . h"),
  };
  return t;
}

// Aquarium 1: A major waltz, 76 BPM in 3/4, music box over a harp; no drums,
// a lullaby for watching fish.
Track bg1() {
  Track t;
  t.name = "music_bg_1";
  t.bpm = 76;
  t.beatsPerBar = 3;
  t.stepsPerBar = 6;
  t.bars = 16;
  t.rootMidi = 69;
  t.scale = kMajor;
  t.chords = "1 4 1 5 | 1 4 5 1 | 6 4 1 5 | 6 4 2 5";
  t.roomSize = 0.85;
  t.seed = 37;
  t.parts = {
      melody("musicBox", 81, 0.30, 0.0, 0.45,
             "3 . 5 . 1' . | 1' . . 6 . 4 | 5 . 3 . 1 . | 7, . . 5, . . |"
             "3 . 5 . 1' . | 2' . 1' . 6 . | 5 . 7 . 2' . | 1' . . . . - |"
             "3' . 2' . 1' . | 1' . 6 . 4 . | 5 . 3 . 5 1' | 7 . . . 5 . |"
             "6 . 1' . 3' . | 4' . 3' . 1' . | 2' . 1' . 6 . | 7 . . 5 . ."),
      pattern("harp", 57, 0.5, -0.35, 0.4, "1 5 8 3' 8 5"),
      chords("pad", 64, 0.085, 0.6),
      pattern("bass", 45, 0.16, 0.0, 0.05, "1 . . 5 . ."),
      bubbles(1, 0.13, -0.5),
  };
  return t;
}

// Aquarium 2: E-flat major, 104 BPM with a light swing, vibraphone and
// marimba with seventh chords and brushed percussion; jazzy and bright.
Track bg2() {
  Track t;
  t.name = "music_bg_2";
  t.bpm = 104;
  t.bars = 16;
  t.rootMidi = 63;
  t.scale = kMajor;
  t.sevenths = true;
  t.swing = 0.2;
  t.chords = "1 6 2 5 | 1 6 2 5 | 4 4 3 6 | 2 2 5 5";
  t.roomSize = 0.6;
  t.seed = 41;
  t.parts = {
      melody("vibraphone", 75, 0.30, 0.15, 0.3,
             "5 . 3 . 5 . . 6 | 1' . 6 . 5 . 3 . | 4 . . 6 . 1' . 6 | 5 . . . 4 . 2 . |"
             "5 . 3 . 5 . 7 1' | 3' . 1' . 6 . 5 . | 6 . 4 . 2 . 4 6 | 5 . . . - . 5 6 |"
             "1' . . 6 3' . 1' . | 6 . 4 . 3 . 4 6 | 5 . . 7 2' . 7 . | 1' . . . 6 . 5 . |"
             "4 . 6 . 1' . 2' . | 1' . 6 . 4 . 2 . | 7, . 2 . 4 . 5 . | 2' . 1' . 7 . 6 ."),
      pattern("marimba", 51, 0.11, -0.4, 0.25, "1 3 5 7 8 7 5 3", "xxxx----xxxxxxxx"),
      chords("pad", 63, 0.07, 0.5),
      pattern("bass", 39, 0.19, 0.0, 0.05, "1 . 3 . 5 . 3 ."),
      drums(0.18, "k h t h . h t h"),
  };
  return t;
}

// Aquarium 3: G lydian, 70 BPM, sparse kalimba over a glass pad and a deep
// bass, bells far away and many bubbles; the slow, dreamy one.
Track bg3() {
  Track t;
  t.name = "music_bg_3";
  t.bpm = 70;
  t.bars = 10;
  t.rootMidi = 67;
  t.scale = kLydian;
  t.chords = "1 2 1 2 | 6 3 6 2 | 3 2";
  t.roomSize = 0.92;
  t.roomDamping = 0.35;
  t.seed = 53;
  t.parts = {
      melody("kalimba", 79, 0.32, -0.1, 0.5,
             "5 . . . 3 . 2 . | 6 . . . 4 . 2 . | 3 . . 5 1' . . . | 7 . . . 6 . . - |"
             "1' . . . 7 . 6 . | 5 . . . 7 . . . | 3' . . 2' 1' . 7 . | 6 . . . - . 4 . |"
             "5 . 7 . 2' . . . | 1' . . 7 6 . . -"),
      chords("glassPad", 62, 0.095, 0.7),
      pattern("bell", 67, 0.06, 0.5, 0.7, "- - 5 - - - 8 -"),
      pattern("bass", 43, 0.145, 0.0, 0.05, "1 . . . 5, . . ."),
      bubbles(3, 0.15, 0.3),
  };
  return t;
}

}  // namespace

std::vector<Track> musicTracks() { return {level(), menu(), bg1(), bg2(), bg3()}; }

}  // namespace sfx
