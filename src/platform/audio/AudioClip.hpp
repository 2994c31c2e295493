#pragma once
// A sound loaded once by name and kept by the audio system for the rest of the run.
#include <memory>
#include <string>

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

    // Reads a WAV file: decoded for the mixer when `forMixer`, otherwise only
    // checked and measured (the silent backend). nullptr with `error` set.
    static std::unique_ptr<AudioClip> load(const std::string& name, const std::string& path, bool forMixer,
                                           std::string& error);

private:
    AudioClip() = default;
    std::string name_, path_;
    float length_ = 0;
    Mix_Chunk* chunk_ = nullptr;
};

}  // namespace gr
