#pragma once
// Pitched voices and small percussion shared by the jingles and the music.
// Each adds one note into a mono buffer; the note may ring past its length.

#include <cstdint>
#include <string_view>

#include "Dsp.hpp"

namespace sfx {

struct NoteOn {
  double start = 0;  // seconds into the buffer
  double length = 0.25;  // notated length; decaying voices may ring longer
  double hz = 440;
  double amp = 0.5;
  std::uint64_t seed = 1;  // for the voices that use noise
};

// Wooden bar: fundamental plus the bar's high partials and a soft mallet tick.
void marimba(Mono& out, const NoteOn& n);
// FM bell; ratio sets the colour (3.5 glassy, 1.4 gong-like), index the brightness.
void bell(Mono& out, const NoteOn& n, double ratio = 3.5, double index = 2.0, double decay = 1.2);
// Music-box tine: pure, bright onset, long ring.
void musicBox(Mono& out, const NoteOn& n);
// Electric piano: FM with a bright tine at the attack, damped at note-off.
void electricPiano(Mono& out, const NoteOn& n);
// Plucked string (Karplus-Strong); brightness 0..1.
void pluck(Mono& out, const NoteOn& n, double brightness = 0.5, double decaySeconds = 1.5);
// Thumb piano: short inharmonic ping.
void kalimba(Mono& out, const NoteOn& n);
// Vibraphone: two partials with the motor's tremolo.
void vibraphone(Mono& out, const NoteOn& n);
// Soft pad of detuned harmonic voices with slow attack and release.
void pad(Mono& out, const NoteOn& n, double brightness = 0.5);
// Glass pad: inharmonic partials swelling and shimmering.
void glassPad(Mono& out, const NoteOn& n);
// Round bass: sine with a touch of second and third harmonic.
void bass(Mono& out, const NoteOn& n);
// Breathy flute: near-sine with delayed vibrato and breath noise.
void flute(Mono& out, const NoteOn& n);
// Brass: FM whose brightness follows the loudness, with a small pitch scoop.
void brass(Mono& out, const NoteOn& n, double brightness = 1.0);
// Square-ish chip lead, band-limited.
void chip(Mono& out, const NoteOn& n);

// Percussion (hz ignored unless stated).
void shaker(Mono& out, const NoteOn& n);
void softKick(Mono& out, const NoteOn& n);
void woodTick(Mono& out, const NoteOn& n);  // hz: pitch of the tick
// Underwater bubble: a sine whose pitch rises as it decays. hz: starting pitch.
void bubble(Mono& out, const NoteOn& n, double rise = 0.6, double tau = 0.03);

// A voice by name (the music scores name their instruments).
using VoiceFn = void (*)(Mono&, const NoteOn&);
VoiceFn voiceByName(std::string_view name);

}  // namespace sfx
