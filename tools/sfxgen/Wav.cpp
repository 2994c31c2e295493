/*
 * Converts a Clip to the bytes of a 16-bit PCM WAV, stores bytes on disk, and parses a WAV back
 * into a Clip. Encoding and writing are separate steps, so the bytes can also be compared in
 * memory without touching a file. All multi-byte numbers pass through the little put and get
 * helpers, which fix the order at low byte first whatever the host's own order. Failures in
 * writing and reading come back as a false or empty result with the reason in the error string.
 */
#include "Wav.hpp"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace sfx {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xff));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The pointer must have two readable bytes here and four in get32; neither checks, so readWav
// tests the bounds first.
std::uint32_t get16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t get32(const std::uint8_t* p) { return get16(p) | (get16(p + 2) << 16); }

}  // namespace

std::vector<std::uint8_t> encodeWav(const Clip& clip, int rate) {
  const std::uint32_t channels = static_cast<std::uint32_t>(clip.channels);
  // Two bytes per sample, with samples.size() already counting all channels: 88200 samples give
  // 176400 data bytes and a RIFF size of 176436, which is the 44-byte header less its first 8
  // bytes, plus the data.
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, channels);
  put32(out, static_cast<std::uint32_t>(rate));
  put32(out, static_cast<std::uint32_t>(rate) * channels * 2);
  put16(out, channels * 2);
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  for (float s : clip.samples) {
    // 1.5 scales to 49151 and is clamped to 32767, where a bare cast to 16 bits would wrap to a
    // negative value.
    double v = std::lround(static_cast<double>(s) * 32767.0);
    if (v > 32767) v = 32767;
    if (v < -32768) v = -32768;
    put16(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(v)) & 0xffff);
  }
  return out;
}

bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
               std::string& error) {
  std::filesystem::path tmp = path;
  // Appends to the file name rather than adding a path component, so the temporary sits in the
  // same folder as its target.
  tmp += ".tmp";
  {
    // The inner block closes the stream before the rename below.
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) {
      error = "cannot write " + tmp.string();
      return false;
    }
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
      error = "write failed for " + tmp.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    error = "cannot rename " + tmp.string() + ": " + ec.message();
    return false;
  }
  return true;
}

std::optional<WavData> readWav(const std::filesystem::path& path, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot open";
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return std::nullopt;
  }
  WavData wav;
  int bits = 0, format = 0;
  bool haveFmt = false;
  std::size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + pos;
    std::size_t size = get32(chunk + 4);
    std::size_t body = pos + 8;
    // Checked before any field is read, so a size running past the end of the file stops the
    // parse.
    if (body + size > bytes.size()) {
      error = "truncated chunk";
      return std::nullopt;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      format = static_cast<int>(get16(chunk + 8));
      wav.clip.channels = static_cast<int>(get16(chunk + 10));
      wav.rate = static_cast<int>(get32(chunk + 12));
      bits = static_cast<int>(get16(chunk + 22));
      haveFmt = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFmt) {
        error = "data before fmt";
        return std::nullopt;
      }
      if (format != 1 || bits != 16 || wav.clip.channels < 1) {
        error = "not 16-bit PCM (format " + std::to_string(format) + ", " + std::to_string(bits) + " bits)";
        return std::nullopt;
      }
      wav.clip.samples.resize(size / 2);
      for (std::size_t i = 0; i < size / 2; ++i) {
        auto v = static_cast<std::int16_t>(get16(bytes.data() + body + 2 * i));
        // The cast restores the sign (0xffff becomes -1), and dividing by 32768 maps -32768 to
        // exactly -1.
        wav.clip.samples[i] = static_cast<float>(v / 32768.0);
      }
      return wav;
    }
    // Chunks start on even offsets: a 3-byte body at 20 ends at 23, and the next header is at 24.
    pos = body + size + (size & 1);
  }
  error = "no data chunk";
  return std::nullopt;
}

}  // namespace sfx
