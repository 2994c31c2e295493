/*
 * Lists the sound clips and turns an entry into finished samples. Building the list renders
 * nothing: mono and track wrap the sound code in function objects that run when produce calls
 * render. produce then uses the entry's kind to choose the finishing steps, with edge fades for
 * effects and level adjustment for all three kinds. A clip's kind therefore affects how it sounds,
 * not just how it is grouped.
 */
#include "Catalogue.hpp"

#include <algorithm>

#include "Dsp.hpp"
#include "Effects.hpp"
#include "Levels.hpp"
#include "Tracks.hpp"

namespace sfx {

namespace {

// Adapts a plain function returning Mono samples to the Clip form the list needs, marked as one
// channel. The pointer is captured by value, so the returned object does not depend on this call's
// locals.
std::function<Clip()> mono(Mono (*fn)()) {
  return [fn] {
    Clip c;
    c.channels = 1;
    Mono m = fn();
    c.samples.assign(m.begin(), m.end());
    return c;
  };
}

// Looks the track up at render time, not when the list is built. The lambda keeps the bare
// pointer, so name must outlive it; the string literals passed in build do.
std::function<Clip()> track(const char* name) {
  return [name] {
    for (const Track& t : musicTracks()) {
      if (t.name == name) return renderTrack(t);
    }
    // An unmatched name gives a default Clip and no error, so the names in build must agree with
    // those in musicTracks.
    return Clip{};
  };
}

// Rows hold the clip name, its kind, a description and the renderer. Mark a clip as Loop when its
// end must run into its start, because Effect would fade both edges and break the seam. Music rows
// give the name twice, the second time as the key for track.
std::vector<ClipSpec> build() {
  using namespace effects;
  using K = ClipKind;
  return {
      {"good", K::Effect, "grade: rising major triad on marimba, bell doubling", mono(good)},
      {"great", K::Effect, "grade: higher bell triad landing on a ringing dyad, glitter", mono(great)},
      {"perfect", K::Effect, "grade: two-octave music-box arpeggio, bell chord, shower of glitter", mono(perfect)},
      {"notBad", K::Effect, "grade: two soft marimba notes a fourth apart", mono(notBad)},
      {"stopCountCoin", K::Effect, "register chk and two bright coin dings", mono(stopCountCoin)},
      {"winMinigame", K::Effect, "harp strum up a major chord, bell chord", mono(winMinigame)},
      {"dopMoiCaSound", K::Effect, "bite: wet chomp, low thud, upward gulp, one bubble", mono(dopMoiCaSound)},
      {"dopMoiItemSound", K::Effect, "item gulp: higher quicker gulp with a small ding", mono(dopMoiItemSound)},
      {"biDopSound", K::Effect, "bitten: crunch of noise grains, tone wobbling down", mono(biDopSound)},
      {"gameWinSound", K::Effect, "brass call, held major chord with bells and glitter", mono(gameWinSound)},
      {"gameLoseSound", K::Effect, "muted horn stepping down by semitones, sagging last note", mono(gameLoseSound)},
      {"buttonSound", K::Effect, "crisp pop: noise click and falling pitch blip", mono(buttonSound)},
      {"songBienSound", K::Effect, "wave wash: swelling filtered noise with fizz", mono(songBienSound)},
      {"bienHinhSound", K::Effect, "growth: pentatonic bell run over a rising hum, shimmer chord", mono(bienHinhSound)},
      {"botNuocSound", K::Effect, "five bubbles in a loose cluster", mono(botNuocSound)},
      {"thaCaXuongNuocSound", K::Effect, "splash: impact, plunk, slosh, droplets", mono(thaCaXuongNuocSound)},
      {"samSetBgSound", K::Effect, "thunder: crack and crackle, rolls of rumble", mono(samSetBgSound)},
      {"eatItem1UpSound", K::Effect, "extra life: chip arpeggio climbing two octaves, echo", mono(eatItem1UpSound)},
      {"bombSound", K::Effect, "underwater blast: thump, falling roar, rising bubbles", mono(bombSound)},
      {"addCoinSound", K::Effect, "coin: two quick bright dings", mono(addCoinSound)},
      {"eatItemUpSpeedSound", K::Effect, "whoosh with an upward resonance sweep", mono(eatItemUpSpeedSound)},
      {"eatItemDownSpeedSound", K::Effect, "sinking tone, vibrato slowing, colour darkening", mono(eatItemDownSpeedSound)},
      {"coinCount", K::Loop, "count-up loop: eight alternating coin ticks", mono(coinCount)},
      {"penSound", K::Loop, "pencil-scratch loop with paper grain", mono(penSound)},
      {"tapWater", K::Loop, "tap pouring loop: hiss, small bubbles, gurgle", mono(tapWater)},
      {"fireworks", K::Effect, "whistle, two bursts with crackle, echo", mono(fireworks)},
      {"minigameWin", K::Effect, "glass filling, crystal ping, glitter", mono(minigameWin)},
      {"music_level", K::Music, "ocean levels: D dorian, 100 BPM, marimba, harp, pad, light groove", track("music_level")},
      {"music_menu", K::Music, "menu: F major sevenths, 84 BPM, flute over electric piano", track("music_menu")},
      {"music_bg_1", K::Music, "aquarium: A major waltz, 76 BPM, music box and harp", track("music_bg_1")},
      {"music_bg_2", K::Music, "aquarium: E-flat major, 104 BPM swing, vibraphone and marimba", track("music_bg_2")},
      {"music_bg_3", K::Music, "aquarium: G lydian, 70 BPM, kalimba, glass pad, bubbles", track("music_bg_3")},
  };
}

}  // namespace

// The list is built on the first call and kept until the program ends, so references to its
// entries stay valid. C++ makes this first build happen once even with several threads calling.
const std::vector<ClipSpec>& catalogue() {
  static const std::vector<ClipSpec> all = build();
  return all;
}

// Renders afresh on each call and leaves the recipe unchanged.
Clip produce(const ClipSpec& recipe) {
  Clip clip = recipe.render();
  // There is no default branch, so a new kind would come back exactly as rendered, without level
  // adjustment, until it gets a case here.
  switch (recipe.kind) {
    case ClipKind::Effect: {
      // The fade works on a Mono buffer, so the samples are copied out and back. This treats them
      // as a single channel, which fits the Effect rows because they are all built with mono.
      Mono m(clip.samples.begin(), clip.samples.end());
      // A hair of fade-in keeps the first sample at zero; the fade-out hides
      // a room tail cut at the clip's length.
      double seconds = double(m.size()) / kRate;
      // The fade-out is 15% of the length, capped at 0.12 s: a 0.4 s clip gets 0.06 s, and the cap
      // applies from 0.8 s upward.
      fadeEdges(m, 0.001, std::min(0.12, 0.15 * seconds));
      clip.samples.assign(m.begin(), m.end());
      // Comes after the fades so that the level is set on the samples in their final shape.
      // Effects alone pass true as the last argument.
      normalise(clip, kRate, kEffectLoudnessDb, kPeakCeilingDb, true);
      break;
    }
    case ClipKind::Loop:
      // A limiter would not be periodic; a plain gain keeps the seam intact.
      normalise(clip, kRate, kEffectLoudnessDb, kPeakCeilingDb, false);
      break;
    case ClipKind::Music:
      // Music has its own loudness target but shares the peak ceiling with the other kinds. Like
      // loops, it gets no edge fades here.
      normalise(clip, kRate, kMusicLoudnessDb, kPeakCeilingDb, false);
      break;
  }
  return clip;
}

}  // namespace sfx
