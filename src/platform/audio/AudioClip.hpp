#pragma once
// A sound loaded once by name and kept by the audio system for the rest of the run.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace gr {

class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    float length() const { return length_; }  // seconds
    Mix_Chunk* chunk() const { return chunk_; }  // nullptr in the silent backend
    // The loudest sample, as a fraction of full scale (0..1).
    float peak() const { return peak_; }
    // The sound as the mixer plays it: 16-bit samples, `channels()` interleaved
    // (the silent backend converts to 44100 Hz stereo, the mixer's own format).
    std::span<const std::int16_t> samples() const { return samples_; }
    int channels() const { return channels_; }

    // Reads a WAV file: decoded for the mixer when `forMixer`, otherwise only
    // checked and measured (the silent backend). nullptr with `error` set.
    static std::unique_ptr<AudioClip> load(const std::string& name, const std::string& path, bool forMixer,
                                           std::string& error);

private:
    AudioClip() = default;
    std::string name_, path_;
    float length_ = 0;
    Mix_Chunk* chunk_ = nullptr;
    float peak_ = 0;
    std::span<const std::int16_t> samples_;  // into chunk_ or owned_
    std::unique_ptr<std::uint8_t[]> owned_;  // the silent backend's converted sound
    int channels_ = 2;
};

}  // namespace gr
