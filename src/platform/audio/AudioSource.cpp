/*
 * Plays a component's sounds by asking the world's audio system for voices. The main track's voice
 * id is kept in track_, with 0 for none, while one-shots are started without keeping their ids.
 * Volume and mute reach running voices through lateUpdate, which the setters and both play calls
 * also run at once.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>

#include "platform/audio/Audio.hpp"
#include "platform/GameObject.hpp"
#include "platform/Registry.hpp"
#include "platform/World.hpp"

namespace gr {

GR_REGISTER_COMPONENT(AudioSource);

void AudioSource::fields(FieldVisitor& v) {
    v("clip", clip);
    v("volume", volume);
    v("loop", loop);
    v("mute", mute);
    v("playOnAwake", playOnAwake);
}

void AudioSource::play() {
    AudioSystem& a = world().audio();
    // The old track ends before the checks below, so play() on a disabled source or with an empty
    // clip still silences it. One-shots go on.
    if (track_) a.stop(track_);
    track_ = 0;
    if (!isActiveAndEnabled() || clip.empty()) return;
    lateUpdate();
    track_ = a.start(*this, clip, 1.0f, false);
}

void AudioSource::stop() {
    world().audio().stopAll(*this);
    track_ = 0;
}

void AudioSource::playOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || oneShot.empty()) return;
    lateUpdate();
    world().audio().start(*this, oneShot, std::clamp(volumeScale, 0.0f, 1.0f), true);
}

// track_ keeps its id after a track runs out, so the audio system has to be asked as well.
bool AudioSource::isPlaying() const { return track_ && world().audio().voiceSounding(track_); }

void AudioSource::setMute(bool on) {
    mute = on;
    lateUpdate();
}

void AudioSource::setVolume(float v) {
    volume = v;
    lateUpdate();
}

float AudioSource::clipLength() const {
    const AudioClip* c = world().audio().clip(clip, gameObject());
    return c ? c->length() : 0.0f;
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

void AudioSource::lateUpdate() {
    if (volume == appliedVolume_ && mute == appliedMute_) return;
    appliedVolume_ = volume;
    appliedMute_ = mute;
    world().audio().refresh(*this);
}

}  // namespace gr
