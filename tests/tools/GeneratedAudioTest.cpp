// Checks the synthesized clips the build writes into the generated audio
// folder, read back with the same WAV loader the game's mixer uses.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace {

enum class Kind { Effect, Loop, Music };

struct Expected {
  const char* name;
  Kind kind;
};
void PrintTo(const Expected& e, std::ostream* os) { *os << e.name; }

// Every clip the game's scenes and components refer to by name.
const Expected kClips[] = {
    {"good", Kind::Effect},
    {"great", Kind::Effect},
    {"perfect", Kind::Effect},
    {"notBad", Kind::Effect},
    {"stopCountCoin", Kind::Effect},
    {"winMinigame", Kind::Effect},
    {"dopMoiCaSound", Kind::Effect},
    {"dopMoiItemSound", Kind::Effect},
    {"biDopSound", Kind::Effect},
    {"gameWinSound", Kind::Effect},
    {"gameLoseSound", Kind::Effect},
    {"buttonSound", Kind::Effect},
    {"songBienSound", Kind::Effect},
    {"bienHinhSound", Kind::Effect},
    {"botNuocSound", Kind::Effect},
    {"thaCaXuongNuocSound", Kind::Effect},
    {"samSetBgSound", Kind::Effect},
    {"eatItem1UpSound", Kind::Effect},
    {"bombSound", Kind::Effect},
    {"addCoinSound", Kind::Effect},
    {"eatItemUpSpeedSound", Kind::Effect},
    {"eatItemDownSpeedSound", Kind::Effect},
    {"fireworks", Kind::Effect},
    {"minigameWin", Kind::Effect},
    {"coinCount", Kind::Loop},
    {"penSound", Kind::Loop},
    {"tapWater", Kind::Loop},
    {"music_level", Kind::Music},
    {"music_menu", Kind::Music},
    {"music_bg_1", Kind::Music},
    {"music_bg_2", Kind::Music},
    {"music_bg_3", Kind::Music},
};

constexpr double kEffectTargetDb = -18.0;

struct Sound {
  bool loaded = false;
  std::string error;
  int rate = 0;
  SDL_AudioFormat format = 0;
  int channels = 0;
  std::vector<std::vector<double>> channel;  // de-interleaved, -1..1

  std::size_t frames() const { return channel.empty() ? 0 : channel[0].size(); }
  double seconds() const { return rate ? double(frames()) / rate : 0.0; }
};

Sound decode(const Uint8* bytes, Uint32 length, const SDL_AudioSpec& wav) {
  Sound s;
  s.loaded = true;
  s.rate = wav.freq;
  s.format = wav.format;
  s.channels = wav.channels;
  if (wav.format != AUDIO_S16LSB || wav.channels < 1) return s;
  const auto* samples = reinterpret_cast<const Sint16*>(bytes);
  std::size_t frames = length / 2 / wav.channels;
  s.channel.assign(wav.channels, std::vector<double>(frames));
  for (std::size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < wav.channels; ++c) s.channel[c][i] = samples[i * wav.channels + c] / 32768.0;
  }
  return s;
}

const Sound& sound(const std::string& name) {
  static std::map<std::string, Sound> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  std::string path = std::string(GULPREEF_GENERATED_DIR) + "/audio/" + name + ".wav";
  SDL_AudioSpec wav;
  Uint8* bytes = nullptr;
  Uint32 length = 0;
  Sound s;
  if (SDL_LoadWAV(path.c_str(), &wav, &bytes, &length)) {
    s = decode(bytes, length, wav);
    SDL_FreeWAV(bytes);
  } else {
    s.error = path + ": " + SDL_GetError();
  }
  return cache.emplace(name, std::move(s)).first->second;
}

double toDb(double power) { return power > 1e-20 ? 10.0 * std::log10(power) : -200.0; }

double peakDb(const Sound& s) {
  double peak = 0;
  for (const auto& ch : s.channel) {
    for (double v : ch) peak = std::max(peak, std::fabs(v));
  }
  return peak > 0 ? 20.0 * std::log10(peak) : -200.0;
}

double rmsDb(const Sound& s, std::size_t from, std::size_t to) {
  double sum = 0;
  std::size_t n = 0;
  for (const auto& ch : s.channel) {
    for (std::size_t i = from; i < to && i < ch.size(); ++i, ++n) sum += ch[i] * ch[i];
  }
  return n ? toDb(sum / n) : -200.0;
}

// Gated RMS: 20 ms blocks, half overlapping; blocks 10 dB under the mean do
// not count, so a short hit and a long tail of the same hit read alike.
double loudnessDb(const Sound& s) {
  const std::size_t block = static_cast<std::size_t>(s.rate / 50), hop = block / 2;
  std::vector<double> powers;
  for (std::size_t at = 0; at + block <= s.frames(); at += hop) {
    powers.push_back(std::pow(10.0, rmsDb(s, at, at + block) / 10.0));
  }
  if (powers.empty()) powers.push_back(std::pow(10.0, rmsDb(s, 0, s.frames()) / 10.0));
  auto gatedMean = [&](double gate) {
    double sum = 0;
    int n = 0;
    for (double p : powers) {
      if (p > 1e-7 && p >= gate) {
        sum += p;
        ++n;
      }
    }
    return n ? sum / n : 0.0;
  };
  return toDb(gatedMean(gatedMean(0.0) * 0.1));
}

// A loop plays its last frame and then its first. The step between the two,
// and the change of slope there, must look like the steps just before the
// seam: a cut waveform, or a tail that does not ring on into the start,
// stands out. (The frames after the seam are no reference: a loop may well
// open with an attack.)
::testing::AssertionResult seamIsSmooth(const std::vector<double>& x, std::size_t window) {
  const std::size_t n = x.size();
  if (n < window + 4) return ::testing::AssertionFailure() << "too short for a seam check";
  auto at = [&](std::ptrdiff_t i) { return x[static_cast<std::size_t>((i % std::ptrdiff_t(n) + n) % n)]; };
  auto step = [&](std::ptrdiff_t i) { return at(i + 1) - at(i); };  // from frame i to the next
  auto bend = [&](std::ptrdiff_t i) { return step(i + 1) - step(i); };
  double stepMax = 0, bendMax = 0;
  const std::ptrdiff_t last = std::ptrdiff_t(n) - 1;
  for (std::ptrdiff_t i = last - std::ptrdiff_t(window); i < last - 1; ++i) {
    stepMax = std::max(stepMax, std::fabs(step(i)));
    bendMax = std::max(bendMax, std::fabs(bend(i - 1)));
  }
  const double lsb = 1.0 / 32768.0;
  double seamStep = std::fabs(step(last));
  double seamBend = std::max(std::fabs(bend(last - 1)), std::fabs(bend(last)));
  if (seamStep > 2.0 * stepMax + 2 * lsb) {
    return ::testing::AssertionFailure() << "jump of " << seamStep << " at the seam; the steps before stay under "
                                         << stepMax;
  }
  if (seamBend > 1.5 * bendMax + 4 * lsb) {
    return ::testing::AssertionFailure() << "slope breaks by " << seamBend << " at the seam; before, under "
                                         << bendMax;
  }
  return ::testing::AssertionSuccess();
}

class GeneratedClip : public ::testing::TestWithParam<Expected> {
 protected:
  const Sound& clip() {
    const Sound& s = sound(GetParam().name);
    if (!s.loaded) ADD_FAILURE() << s.error;
    return s;
  }
};

TEST_P(GeneratedClip, LoadsAsSixteenBitPcmAt44100Hz) {
  const Sound& s = clip();
  ASSERT_TRUE(s.loaded);
  EXPECT_EQ(s.rate, 44100);
  EXPECT_EQ(s.format, AUDIO_S16LSB);
  if (GetParam().kind == Kind::Music) {
    EXPECT_TRUE(s.channels == 1 || s.channels == 2) << s.channels << " channels";
  } else {
    EXPECT_EQ(s.channels, 1);
  }
  EXPECT_GT(s.frames(), 0u);
}

TEST_P(GeneratedClip, LastsAsLongAsItsKindShould) {
  const Sound& s = clip();
  ASSERT_TRUE(s.loaded);
  if (GetParam().kind == Kind::Music) {
    EXPECT_GE(s.seconds(), 30.0);
  } else {
    EXPECT_GE(s.seconds(), 0.05);
    EXPECT_LE(s.seconds(), 3.0);
  }
}

TEST_P(GeneratedClip, StaysUnderThePeakCeilingAndIsHeard) {
  const Sound& s = clip();
  ASSERT_TRUE(s.loaded);
  EXPECT_LE(peakDb(s), -0.9) << "peaks at or near full scale clip on playback";
  EXPECT_GT(loudnessDb(s), -30.0) << "practically silent";
}

TEST_P(GeneratedClip, HasTheLoudnessOfItsKind) {
  const Sound& s = clip();
  ASSERT_TRUE(s.loaded);
  double loud = loudnessDb(s);
  if (GetParam().kind == Kind::Music) {
    // Music sits a little under the effects so they are heard over it.
    EXPECT_LT(loud, kEffectTargetDb - 1.5);
    EXPECT_GT(loud, kEffectTargetDb - 6.0);
  } else {
    EXPECT_NEAR(loud, kEffectTargetDb, 1.5);
  }
}

class GeneratedOneShot : public GeneratedClip {};
class GeneratedLoop : public GeneratedClip {};

TEST_P(GeneratedOneShot, StartsAndEndsAtRest) {
  const Sound& s = clip();
  ASSERT_TRUE(s.loaded);
  ASSERT_GT(s.frames(), 441u);
  EXPECT_LE(std::fabs(s.channel[0].front()), 0.002) << "clicks as it starts";
  std::size_t tail = static_cast<std::size_t>(0.005 * s.rate);
  EXPECT_LT(rmsDb(s, s.frames() - tail, s.frames()), -50.0) << "cut off while still sounding";
}

TEST_P(GeneratedLoop, WrapsWithoutClickOrGap) {
  const Sound& s = clip();
  ASSERT_TRUE(s.loaded);
  for (int c = 0; c < s.channels; ++c) {
    SCOPED_TRACE("channel " + std::to_string(c));
    EXPECT_TRUE(seamIsSmooth(s.channel[c], 441));
  }
  // No gap either: the loop neither fades out at its end nor in at its start.
  std::size_t edge = static_cast<std::size_t>(0.1 * s.rate);
  double loud = loudnessDb(s);
  EXPECT_GT(rmsDb(s, 0, edge), loud - 15.0) << "quiet start";
  EXPECT_GT(rmsDb(s, s.frames() - edge, s.frames()), loud - 15.0) << "quiet end";
}

std::vector<Expected> clipsWhere(bool (*keep)(Kind)) {
  std::vector<Expected> out;
  for (const Expected& e : kClips) {
    if (keep(e.kind)) out.push_back(e);
  }
  return out;
}
std::string clipName(const ::testing::TestParamInfo<Expected>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Audio, GeneratedClip, ::testing::ValuesIn(kClips), clipName);
INSTANTIATE_TEST_SUITE_P(Audio, GeneratedOneShot,
                         ::testing::ValuesIn(clipsWhere([](Kind k) { return k == Kind::Effect; })), clipName);
INSTANTIATE_TEST_SUITE_P(Audio, GeneratedLoop,
                         ::testing::ValuesIn(clipsWhere([](Kind k) { return k != Kind::Effect; })), clipName);

TEST(GeneratedAudio, EffectsShareOneLoudnessAndMusicSitsUnderThem) {
  double effectMin = 1e9, effectMax = -1e9, musicMax = -1e9;
  for (const Expected& e : kClips) {
    const Sound& s = sound(e.name);
    ASSERT_TRUE(s.loaded) << s.error;
    double loud = loudnessDb(s);
    if (e.kind == Kind::Music) {
      musicMax = std::max(musicMax, loud);
    } else {
      effectMin = std::min(effectMin, loud);
      effectMax = std::max(effectMax, loud);
    }
  }
  EXPECT_LE(effectMax - effectMin, 3.0);
  EXPECT_LT(musicMax, effectMin);
}

TEST(GeneratedAudio, EveryClipIsItsOwnSound) {
  // Two names rendering the same samples means one recipe was wired twice.
  std::map<std::size_t, std::string> seen;
  for (const Expected& e : kClips) {
    const Sound& s = sound(e.name);
    ASSERT_TRUE(s.loaded) << s.error;
    std::size_t h = s.frames();
    for (const auto& ch : s.channel) {
      for (double v : ch) h = h * 1000003u ^ std::hash<long>()(std::lround(v * 32768.0));
    }
    auto [it, fresh] = seen.emplace(h, e.name);
    EXPECT_TRUE(fresh) << e.name << " has the same samples as " << it->second;
  }
}

TEST(LoopSeamCheck, FlagsACutWaveAndPassesAWholeOne) {
  // The seam check must see a fault when there is one.
  auto sineLoop = [](double cycles, std::size_t frames) {
    std::vector<double> x(frames);
    for (std::size_t i = 0; i < frames; ++i) x[i] = 0.5 * std::sin(2 * std::numbers::pi * cycles * i / frames);
    return x;
  };
  EXPECT_TRUE(seamIsSmooth(sineLoop(40.0, 44100), 441));
  EXPECT_FALSE(seamIsSmooth(sineLoop(40.25, 44100), 441));  // ends a quarter cycle late: a jump
  // Symmetric about its middle: the ends meet at zero, but the wave runs
  // back the way it came, so only the slope breaks.
  std::vector<double> mirrored(44100);
  for (std::size_t i = 0; i < mirrored.size(); ++i) {
    mirrored[i] = 0.5 * std::cos(2 * std::numbers::pi * 40.5 * (i - 22049.5) / 44100.0);
  }
  EXPECT_FALSE(seamIsSmooth(mirrored, 441));
}

}  // namespace
