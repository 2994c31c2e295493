#pragma once
// An audio player on a scene object: one main track (clip, play, stop, loop) and
// any number of one-shots on top. Muting silences both but keeps them running,
// so unmuting goes on where the track is. Disabling the component, deactivating
// or destroying its object stops everything it plays; with playOnAwake, each
// enabling starts the main track again.
#include "platform/Component.hpp"

namespace gr {

class AudioSource : public Component {
    GR_COMPONENT(AudioSource)
public:
    AudioClipRef clip;
    float volume = 1.0f;  // 0..1, for the track and its one-shots
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;

    void fields(FieldVisitor& v) override;

    void play();  // from the start, also when already playing
    void stop();  // the track and the one-shots
    void playOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
    bool isPlaying() const;  // the main track
    void setMute(bool on);
    bool isMuted() const { return mute; }
    void setVolume(float v);
    float clipLength() const;  // seconds; 0 without a playable clip

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    // Picks up `volume` and `mute` written as fields during the frame.
    void lateUpdate() override;

private:
    long long track_ = 0;
    float appliedVolume_ = 1.0f;
    bool appliedMute_ = false;
};

}  // namespace gr
