#pragma once
// Sound on SDL2_mixer. Every sound is a voice started by an AudioSource: its
// main track (play) or a one-shot (playOneShot); voices get mixer channels of
// their own, so any number of one-shots overlap. Without a sound device (headless
// runs, tests, or a device that fails to open) a silent backend stands in: it
// loads and measures the clips, lets voices run for their length in real time,
// and keeps the same log of what played, so tests can assert on sounds.
//
// A master limiter keeps the mix below full scale: the voices' gains are scaled
// so that the sum of their loudest samples stays under kMixCeiling. A new voice
// lowers the gain before its first sample; when voices end it comes back up
// over about half a second.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/Fields.hpp"
#include "platform/Object.hpp"

namespace gr {

class World;
class GameObject;
class AudioSource;

// One entry of the log of what played.
struct PlayedSound {
    std::string clip;
    float volume = 1;    // as heard: the source's volume times the one-shot's
    double time = 0;     // game time when it started
    std::string object;  // path of the source's object
    bool loop = false;
    bool oneShot = false;
    bool muted = false;  // the source was muted when it started
};

// A voice that is sounding now.
struct SoundingVoice {
    std::string clip;
    std::string object;
    float volume = 1;
    bool muted = false;
    bool loop = false;
    bool oneShot = false;
};

class AudioSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens the sound device, or the silent backend when headless. A device that
    // fails to open logs an error and the silent backend plays instead.
    bool init(bool headless);
    void shutdown();
    bool isHeadless() const { return !device_; }

    // The clip of that name, loaded on first use; nullptr (one error line naming
    // the file and `asker`, once per clip) when missing or unreadable.
    const AudioClip* clip(const AudioClipRef& ref, const GameObject* asker = nullptr);
    // Where a clip's file is looked for: added folders, then audio/ of every asset
    // root, then the build's generated audio. Empty if no file exists.
    std::string clipFile(const std::string& name) const;
    void addClipFolder(const std::string& dir) { folders_.insert(folders_.begin(), dir); }

    // --- what played, and what sounds now ---
    const std::vector<PlayedSound>& played() const { return played_; }
    void clearPlayed() { played_.clear(); }
    int countPlayed(const std::string& clip) const;
    std::vector<SoundingVoice> sounding() const;
    bool isSounding(const std::string& clip) const;

    // Background: everything holds its place until resumed.
    void pauseAll(bool paused);
    bool paused() const { return paused_; }

    // --- voices, for AudioSource ---
    // Starts a voice; 0 when nothing could be played (no clip, no channel).
    long long start(AudioSource& source, const AudioClipRef& clip, float shotVolume, bool oneShot);
    void stop(long long voice);
    void stopAll(const AudioSource& source);
    bool voiceSounding(long long voice) const;
    // Applies the source's volume and mute to its voices.
    void refresh(const AudioSource& source);

    // --- the master limiter ---
    static constexpr float kMixCeiling = 0.89f;  // about -1 dB below full scale
    float limiterGain() const { return gain_; }
    // Once a frame: the gain comes back up as voices end.
    void updateLimiter(float seconds);
    // The loudest sample of the next `seconds` of the sounding voices summed as
    // the mixer sums them, from where each one is now, as a fraction of full
    // scale (1 or more clips). `limited` false: at the volumes without the limiter.
    float mixPeak(double seconds, bool limited = true) const;

private:
    struct Voice {
        long long id = 0;
        RefBase source;
        const AudioClip* clip = nullptr;
        float shotVolume = 1;
        float volume = 1;      // as applied: source volume × shotVolume
        bool muted = false;    // as applied
        bool loop = false, oneShot = false;
        int channel = -1;      // mixer channel; -1 in the silent backend
        double endsAt = 0;     // silent backend: unscaled time; loops never end
        double startedAt = 0;  // unscaled time
        int mixVolume = 0;     // the mixer's 0..128, limiter applied
    };
    // The gain that keeps the sounding voices (and `extra` more peak) under the ceiling.
    float limiterTarget(float extra = 0) const;
    void applyGain();
    bool ended(const Voice& v) const;
    void prune() const;
    int freeChannel();
    void applyVolume(Voice& v, const AudioSource& s);
    void haltVoice(const Voice& v);
    void record(const AudioSource& s, const AudioClip& c, float volume, bool loop, bool oneShot);

    World& world_;
    bool device_ = false;
    bool paused_ = false;
    std::vector<std::string> folders_;
    std::map<std::string, std::unique_ptr<AudioClip>> clips_;  // a failed load is kept as nullptr
    mutable std::vector<Voice> voices_;
    std::vector<long long> channelOwner_;
    long long nextVoice_ = 1;
    std::vector<PlayedSound> played_;
    float gain_ = 1;
    bool limiterHooked_ = false;
};

}  // namespace gr
