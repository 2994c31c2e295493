#pragma once
// 16-bit PCM WAV, 44100 Hz: the one format the game's mixer loads without conversion.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Clip.hpp"

namespace sfx {

// The bytes of a complete WAV file; samples are rounded and clamped to 16 bits.
std::vector<std::uint8_t> encodeWav(const Clip& clip, int rate);

// Writes through a temporary file and a rename, so a reader never sees half a file.
bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
               std::string& error);

struct WavData {
  int rate = 0;
  Clip clip;  // samples scaled to -1..1
};
// Reads a 16-bit PCM WAV; anything else is an error naming what was found.
std::optional<WavData> readWav(const std::filesystem::path& path, std::string& error);

}  // namespace sfx
