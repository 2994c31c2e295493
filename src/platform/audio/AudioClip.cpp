#include "platform/audio/AudioClip.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

namespace gr {

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

std::unique_ptr<AudioClip> AudioClip::load(const std::string& name, const std::string& path, bool forMixer,
                                           std::string& error) {
    std::unique_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = name;
    clip->path_ = path;
    if (forMixer) {
        clip->chunk_ = Mix_LoadWAV(path.c_str());
        if (!clip->chunk_) {
            error = Mix_GetError();
            return nullptr;
        }
        int freq = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0) {
            double frameBytes = double(SDL_AUDIO_BITSIZE(format) / 8) * channels;
            clip->length_ = float(clip->chunk_->alen / frameBytes / freq);
        }
        return clip;
    }
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &buffer, &bytes)) {
        error = SDL_GetError();
        return nullptr;
    }
    double frameBytes = double(SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
    if (wav.freq > 0 && frameBytes > 0) clip->length_ = float(bytes / frameBytes / wav.freq);
    SDL_FreeWAV(buffer);
    return clip;
}

}  // namespace gr
