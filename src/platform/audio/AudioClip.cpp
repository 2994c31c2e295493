/*
 * Turns a WAV file into a clip with its length, its loudest sample and, where possible, a view of
 * its 16-bit samples. For the mixer, SDL_mixer decodes the file and the clip views the chunk's own
 * buffer; otherwise SDL loads it and the clip keeps a converted copy. Either way the view points
 * into memory the clip owns, so it is valid only while the clip lives.
 */
#include "platform/audio/AudioClip.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <memory>

namespace gr {

namespace {

// Widening to int before abs matters: -32768 becomes 32768, which 16 bits cannot hold, and the min
// brings 32768/32767 back to 1.
float peakOf(std::span<const std::int16_t> samples) {
    int peak = 0;
    for (std::int16_t v : samples) peak = std::max(peak, std::abs(int(v)));
    return std::min(1.0f, float(peak) / 32767.0f);
}

}  // namespace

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
        // Length follows from the opened device's format, since the chunk is already converted to
        // it: 176400 bytes of 16-bit stereo at 44100 Hz are 176400 / 4 / 44100 = 1 second.
        if (Mix_QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0) {
            double frameBytes = double(SDL_AUDIO_BITSIZE(format) / 8) * channels;
            clip->length_ = float(clip->chunk_->alen / frameBytes / freq);
            if (format == AUDIO_S16SYS) {
                clip->channels_ = channels;
                clip->samples_ = {reinterpret_cast<const std::int16_t*>(clip->chunk_->abuf),
                                  clip->chunk_->alen / sizeof(std::int16_t)};
            }
        }
        clip->peak_ = clip->samples_.empty() ? 1.0f : peakOf(clip->samples_);  // unknown format: assume the worst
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
    // Measured on the file's own format, before conversion, so the length is known even if the
    // conversion fails.
    if (wav.freq > 0 && frameBytes > 0) clip->length_ = float(bytes / frameBytes / wav.freq);
    // Converted as the mixer would, so the silent backend knows what would be heard.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, 2, 44100) >= 0) {
        // Converted in place and kept as it is: the converter's worst-case room is neither
        // zeroed nor copied again (sounds run to megabytes; their untouched tail costs nothing).
        std::unique_ptr<std::uint8_t[]> work(new std::uint8_t[std::size_t(bytes) * std::size_t(std::max(1, cvt.len_mult))]);
        std::memcpy(work.get(), buffer, bytes);
        cvt.buf = work.get();
        cvt.len = int(bytes);
        if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
            // When no conversion was needed the copied bytes are already the result; otherwise
            // len_cvt gives the size actually written, which can be less than the room allocated.
            const std::size_t out = cvt.needed ? std::size_t(cvt.len_cvt) : std::size_t(bytes);
            clip->owned_ = std::move(work);
            clip->samples_ = {reinterpret_cast<const std::int16_t*>(clip->owned_.get()), out / sizeof(std::int16_t)};
        }
    }
    SDL_FreeWAV(buffer);
    clip->peak_ = clip->samples_.empty() ? 1.0f : peakOf(clip->samples_);
    return clip;
}

}  // namespace gr
