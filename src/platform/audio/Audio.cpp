/*
 * Plays clips for audio sources on SDL_mixer channels, or times them silently when there is no
 * device. start finds and caches the clip, takes a channel, lowers the shared gain if the new sum
 * would pass the ceiling, then plays and logs the sound. Each voice pairs an id with a channel,
 * and channelOwner_ tells whether that channel still belongs to it, since channels are reused. The
 * gain drops at once when voices start or grow louder, and climbs back a little each frame through
 * a system that start adds to the world. Voices point into the clip cache, so shutdown drops them
 * first.
 */
#include "platform/audio/Audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "platform/AssetPath.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/SceneLoader.hpp"
#include "platform/World.hpp"

namespace gr {
namespace fs = std::filesystem;

namespace {
constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;
constexpr std::size_t kPlayedLogCap = 20000;  // a long run keeps the newest half

// Rounded down, so the limited sum never exceeds what the limiter allowed.
int mixerVolume(float v) { return std::clamp(int(v * MIX_MAX_VOLUME), 0, MIX_MAX_VOLUME); }
// Climbing from 0.5 back to 1 takes a quarter of a second.
constexpr float kReleasePerSecond = 2.0f;  // gain regained per second once voices end

// Lets the limiter's gain recover once a frame.
class LimiterRelease : public System {
public:
    LimiterRelease(World& w) : world_(w) {}
    // Uses unscaled time, so the gain also recovers while the game is paused.
    void update() override { world_.audio().updateLimiter(world_.time.unscaledDeltaTime()); }

private:
    World& world_;
};

// --check-data: every clip named by scene data has a file.
void checkClips(World& w, const std::string& file, GameObject& o, Diagnostics& diag) {
    // Finds clips through the fields each component lists, either a single reference or a vector
    // of them, so a new component type is covered once it lists its fields. An empty reference
    // means no clip and is not an error.
    for (auto& c : o.components()) {
        if (!c->alive()) continue;
        FieldList fields;
        c->fields(fields);
        for (auto& [name, ptr] : fields.items) {
            std::vector<AudioClipRef> refs;
            if (auto* one = std::get_if<AudioClipRef*>(&ptr)) refs.push_back(**one);
            else if (auto* many = std::get_if<std::vector<AudioClipRef>*>(&ptr)) refs = **many;
            for (auto& r : refs) {
                if (r.empty() || !w.audio().clipFile(r.name).empty()) continue;
                std::string field = std::string(c->typeName()) + "." + name;
                // Tells a file that exists under a refused path from one that is not there,
                // because the two need different repairs.
                if (std::string why = assetRefusal(w.config().assetRoots, "audio", r.name + ".wav"); !why.empty())
                    diag.error(file, o.path(), field, "audio clip \"" + r.name + "\" refused: " + why);
                else
                    diag.error(file, o.path(), field,
                               "no audio clip \"" + r.name + "\" (looked for " + r.name + ".wav under " +
                                   w.config().generatedDir + "/audio and the asset folders' audio/)");
            }
        }
    }
    for (Transform* ch : o.transform().children()) checkClips(w, file, ch->gameObject(), diag);
}

// Exists for its initialiser, which registers the check while the program starts; the value itself
// is not read.
[[maybe_unused]] const bool kClipCheck = [] {
    DataChecks::add([](World& w, const std::string&, const std::string& file, Diagnostics& diag) {
        for (GameObject* r : w.roots()) checkClips(w, file, *r, diag);
    });
    return true;
}();
}  // namespace

AudioSystem::AudioSystem(World& world) : world_(world) {}

AudioSystem::~AudioSystem() { shutdown(); }

namespace {

// Sound drivers print their own complaints straight to stderr while they probe
// for a device; the game says what happened in one line of its own instead.
class QuietStderr {
public:
    QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
        // Flushed on both sides of the switch, so text buffered earlier still reaches the real
        // stderr and text from the quiet stretch does not appear later.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        // Redirects only if the old descriptor was saved, since otherwise the destructor could not
        // put it back.
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
#endif
    }
    ~QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
#endif
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

bool AudioSystem::init(bool headless) {
    // Makes a repeated init start from nothing, with no voices or clips left from the previous
    // device.
    shutdown();
    // Counts as success with device_ still false; voices then end by the clock instead of by a
    // channel.
    if (headless) return true;
    // Kept past the inner block, because a warning logged while QuietStderr is alive could be lost
    // with the rest of stderr.
    std::string failure;
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = SDL_GetError();
        } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            failure = Mix_GetError();
            // Undoes the SDL start that did succeed, since shutdown skips this step while device_
            // is false.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!failure.empty()) {
        Log::warning("no sound device (" + failure + "); the game plays without sound");
        return false;
    }
    Mix_AllocateChannels(kFirstChannels);
    // Owner 0 means free, which works because start also uses 0 as its "no voice" result.
    channelOwner_.assign(kFirstChannels, 0);
    device_ = true;
    return true;
}

void AudioSystem::shutdown() {
    // Channels must fall silent before clips_ is cleared, as they play sample data that the clips
    // own.
    if (device_) Mix_HaltChannel(-1);
    voices_.clear();
    gain_ = 1;
    channelOwner_.clear();
    // Decoded clips belong to the device format: gone with it.
    clips_.clear();
    paused_ = false;
    if (device_) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device_ = false;
    }
}

// ------------------------------------------------------------------ clips

std::string AudioSystem::clipFile(const std::string& name) const {
    if (name.empty()) return {};
    std::string file = name + ".wav";
    // First match wins: the added folders, then the world's asset lookup, then the generated
    // folder as the last resort.
    for (const std::string& d : folders_)
        if (std::string p = assetFileIn(d, "", file); !p.empty()) return p;
    if (std::string p = world_.findAsset("audio/" + file); !p.empty()) return p;
    return assetFileIn(world_.config().generatedDir, "audio", file);
}

const AudioClip* AudioSystem::clip(const AudioClipRef& ref, const GameObject* asker) {
    if (ref.empty()) return nullptr;
    auto it = clips_.find(ref.name);
    // A null entry is a remembered failure, so a missing clip is searched for and reported once,
    // naming only the first object that asked.
    if (it != clips_.end()) return it->second.get();
    std::string who = asker ? asker->path() : std::string("?");
    std::string path = clipFile(ref.name);
    std::unique_ptr<AudioClip> loaded;
    if (path.empty()) {
        std::string expected = (fs::path(world_.config().generatedDir) / "audio" / (ref.name + ".wav")).string();
        Log::error("audio clip \"" + ref.name + "\" is missing: no file " + expected + " (asked for by " + who +
                   "); it plays nothing");
    } else {
        std::string error;
        loaded = AudioClip::load(ref.name, path, device_, error);
        if (!loaded)
            Log::error("audio clip \"" + ref.name + "\" cannot be read from " + path + ": " + error +
                       " (asked for by " + who + "); it plays nothing");
    }
    // Stored even when null. The cache owns the clip, so the returned pointer holds until
    // shutdown.
    return (clips_[ref.name] = std::move(loaded)).get();
}

// ------------------------------------------------------------------ voices

bool AudioSystem::ended(const Voice& v) const {
    // A voice whose source is gone counts as ended, whatever its channel is doing.
    if (!v.source.object()) return true;
    // A channel that has passed to another voice means this one is over. Mix_Playing still reports
    // a paused channel as playing, so pausing does not end voices.
    if (v.channel >= 0)
        return std::size_t(v.channel) >= channelOwner_.size() || channelOwner_[v.channel] != v.id ||
               !Mix_Playing(v.channel);
    return !v.loop && world_.time.unscaledTime() >= v.endsAt;
}

void AudioSystem::prune() const {
    std::erase_if(voices_, [this](const Voice& v) { return ended(v); });
}

int AudioSystem::freeChannel() {
    int n = int(channelOwner_.size());
    for (int i = 0; i < n; ++i)
        if (!Mix_Playing(i)) return i;
    // Doubles the channels from 32 up to 256 and returns the first new one: growing from 32 to 64
    // gives channel 32.
    if (n < kMaxChannels) {
        int grown = std::min(kMaxChannels, n * 2);
        Mix_AllocateChannels(grown);
        channelOwner_.resize(grown, 0);
        return n;
    }
    // Every channel busy: the oldest one-shot gives way, else the oldest voice.
    prune();
    // Voices are appended as they start, so the first match is the oldest.
    auto victim = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.oneShot; });
    if (victim == voices_.end()) victim = voices_.begin();
    // No voice left to take from; start gives up on -1 and returns 0.
    if (victim == voices_.end()) return -1;
    int ch = victim->channel;
    haltVoice(*victim);
    voices_.erase(victim);
    return ch;
}

void AudioSystem::applyVolume(Voice& v, const AudioSource& s) {
    // volume leaves the limiter out, so the gain can be applied afresh at any time. With a source
    // at 0.5, a shot at 0.8 and a gain of 0.5, volume is 0.4 and the mixer gets 0.2 of 128, cut to
    // 25.
    v.volume = std::clamp(s.volume, 0.0f, 1.0f) * v.shotVolume;
    v.muted = s.mute;
    v.mixVolume = v.muted ? 0 : mixerVolume(v.volume * gain_);
    if (v.channel >= 0) Mix_Volume(v.channel, v.mixVolume);
}

// ------------------------------------------------------------------ limiter

float AudioSystem::limiterTarget(float extra) const {
    // Assumes the worst case, every voice hitting its peak at the same moment. extra stands for a
    // voice not yet in voices_. A sum of twice the ceiling gives 0.5, while one within the ceiling
    // leaves the gain at 1.
    float sum = extra;
    for (const Voice& v : voices_)
        if (!v.muted && !ended(v)) sum += v.clip->peak() * v.volume;
    return sum > kMixCeiling ? kMixCeiling / sum : 1.0f;
}

void AudioSystem::applyGain() {
    for (Voice& v : voices_) {
        v.mixVolume = v.muted ? 0 : mixerVolume(v.volume * gain_);
        if (v.channel >= 0 && !ended(v)) Mix_Volume(v.channel, v.mixVolume);
    }
}

void AudioSystem::updateLimiter(float seconds) {
    prune();
    const float target = limiterTarget();
    // Down in one step, up gradually: from 0.5 towards 1 with 0.1 s passed, the gain becomes 0.7.
    // Negative time counts as zero.
    float gain = target < gain_ ? target : std::min(target, gain_ + kReleasePerSecond * std::max(0.0f, seconds));
    if (gain == gain_) return;
    gain_ = gain;
    applyGain();
}

// Works out the loudest sample of the coming seconds by mixing the clips here, without touching
// the device. With limited false it uses the volumes before the gain, showing what the limiter
// holds back. Sums are not clipped, so the result can exceed 1.
float AudioSystem::mixPeak(double seconds, bool limited) const {
    prune();
    constexpr int kRate = 44100;
    const auto frames = std::size_t(std::max(0.0, seconds) * kRate);
    // Left and right interleaved: half a second is 22050 frames and 44100 sums.
    std::vector<long long> sum(frames * 2, 0);
    const double now = world_.time.unscaledTime();
    for (const Voice& v : voices_) {
        if (v.muted) continue;
        const auto samples = v.clip->samples();
        const int ch = std::max(1, v.clip->channels());
        const std::size_t length = samples.size() / std::size_t(ch);
        if (length == 0) continue;
        const int volume = limited ? v.mixVolume : mixerVolume(v.volume);
        // Picks up where the voice should be by now, judged from its start time.
        auto pos = std::size_t(std::max(0.0, now - v.startedAt) * kRate);
        for (std::size_t f = 0; f < frames; ++f, ++pos) {
            if (pos >= length) {
                // A one-shot adds nothing after its last frame, while a loop wraps to its
                // beginning.
                if (!v.loop) break;
                pos %= length;
            }
            for (int c = 0; c < 2; ++c) {
                // A mono clip feeds both sides; of a clip with more than two channels only the
                // first two are used.
                const int sample = samples[pos * std::size_t(ch) + std::size_t(std::min(c, ch - 1))];
                sum[f * 2 + std::size_t(c)] += sample * volume / MIX_MAX_VOLUME;  // as the mixer scales a channel
            }
        }
    }
    long long peak = 0;
    for (long long s : sum) peak = std::max(peak, s < 0 ? -s : s);
    return float(peak) / 32767.0f;
}

void AudioSystem::haltVoice(const Voice& v) {
    // The owner test keeps a stale voice from cutting off the sound that has since taken its
    // channel. voices_ is left alone, so callers erase the entry themselves.
    if (v.channel >= 0 && std::size_t(v.channel) < channelOwner_.size() && channelOwner_[v.channel] == v.id) {
        Mix_HaltChannel(v.channel);
        channelOwner_[v.channel] = 0;
    }
}

void AudioSystem::record(const AudioSource& s, const AudioClip& c, float volume, bool loop, bool oneShot) {
    // Drops the oldest 10000 entries at once, so the costly shift at the front happens rarely.
    if (played_.size() >= kPlayedLogCap) played_.erase(played_.begin(), played_.begin() + kPlayedLogCap / 2);
    played_.push_back({c.name(), volume, world_.time.time(), s.gameObject() ? s.gameObject()->path() : "?", loop,
                       oneShot, s.mute});
}

// Returns the id of the new voice, or 0 when the clip is missing, no channel can be had or the
// mixer refuses; a refused sound is neither logged nor kept.
long long AudioSystem::start(AudioSource& source, const AudioClipRef& ref, float shotVolume, bool oneShot) {
    const AudioClip* c = clip(ref, source.gameObject());
    if (!c) return 0;
    prune();
    Voice v;
    v.id = nextVoice_++;
    v.source.reset(&source);
    v.clip = c;
    v.shotVolume = shotVolume;
    // A one-shot ignores the source's loop setting.
    v.loop = !oneShot && source.loop;
    v.oneShot = oneShot;
    if (device_ && (v.channel = freeChannel()) < 0) return 0;
    // Added with the first sound and only once; the flag outlives shutdown, as the world keeps the
    // system.
    if (!limiterHooked_) {
        world_.addSystem(std::make_unique<LimiterRelease>(world_));
        limiterHooked_ = true;
    }
    v.startedAt = world_.time.unscaledTime();
    applyVolume(v, source);
    // The limiter makes room for the new voice before its first sample.
    if (!v.muted) {
        const float target = limiterTarget(c->peak() * v.volume);
        if (target < gain_) {
            gain_ = target;
            applyGain();
            // applyGain reaches only voices already in the list, and v joins it at the end, so the
            // lowered gain is applied to it here.
            applyVolume(v, source);
        }
    }
    if (device_) {
        // The channel volume was set above, before playback begins. The last argument is the
        // number of repeats: -1 loops without end, 0 plays once.
        if (Mix_PlayChannel(v.channel, c->chunk(), v.loop ? -1 : 0) < 0) {
            Log::error("audio clip \"" + c->name() + "\" did not start: " + Mix_GetError());
            return 0;
        }
        // A sound started during a pause waits with the others until pauseAll(false) resumes every
        // channel.
        if (paused_) Mix_Pause(v.channel);
        channelOwner_[v.channel] = v.id;
    } else {
        v.endsAt = v.loop ? std::numeric_limits<double>::infinity() : world_.time.unscaledTime() + c->length();
    }
    // Logs the volume before the limiter, so the entry does not depend on what else was playing.
    record(source, *c, v.volume, v.loop, oneShot);
    voices_.push_back(v);
    return v.id;
}

void AudioSystem::stop(long long id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
    // An id that has ended and been pruned is no longer in the list, so stopping it again does
    // nothing.
    if (it == voices_.end()) return;
    haltVoice(*it);
    voices_.erase(it);
}

void AudioSystem::stopAll(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.source.object() != &source) return false;
        // The channel is silenced inside the test because the voice, and with it the channel
        // number, is gone after the erase.
        haltVoice(v);
        return true;
    });
}

bool AudioSystem::voiceSounding(long long id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return !ended(v);
    return false;
}

void AudioSystem::refresh(const AudioSource& source) {
    // New volumes must be in place before the target below is worked out from them. Only a drop is
    // handled here; a rise is left to updateLimiter.
    for (Voice& v : voices_)
        if (v.source.object() == &source) applyVolume(v, source);
    // A source turned up (or unmuted) must not wait for the next frame to be limited.
    if (const float target = limiterTarget(); target < gain_) {
        gain_ = target;
        applyGain();
    }
}

void AudioSystem::pauseAll(bool paused) {
    // Calls do not nest: two pauses are undone by one resume.
    if (paused == paused_) return;
    paused_ = paused;
    if (!device_) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

// ------------------------------------------------------------------ queries

int AudioSystem::countPlayed(const std::string& clipName) const {
    // Counts entries in the log, so plays that were trimmed from it no longer count.
    return int(std::count_if(played_.begin(), played_.end(), [&](const PlayedSound& p) { return p.clip == clipName; }));
}

std::vector<SoundingVoice> AudioSystem::sounding() const {
    // Drops voices whose source is gone, which is why s can be used below without a null test.
    prune();
    std::vector<SoundingVoice> out;
    for (const Voice& v : voices_) {
        auto* s = static_cast<const AudioSource*>(v.source.object());
        out.push_back({v.clip->name(), s->gameObject() ? s->gameObject()->path() : "?", v.volume, v.muted, v.loop,
                       v.oneShot});
    }
    return out;
}

bool AudioSystem::isSounding(const std::string& clipName) const {
    // A muted voice still counts as sounding, as mute does not end it.
    for (const SoundingVoice& v : sounding())
        if (v.clip == clipName) return true;
    return false;
}

}  // namespace gr
