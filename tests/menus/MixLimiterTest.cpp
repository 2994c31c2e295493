// The in-game mix never clips: with the level's music and ambience running and
// every effect of the game starting in the same frame (more than any level start
// brings together), the summed mix stays below full scale, and once the effects
// have ended the music is back at its own volume.
#include <gtest/gtest.h>

#include "core/MyConstan.hpp"
#include "core/SettingGame.hpp"
#include "menus/SoundEffectsHelper.hpp"
#include "platform/Fields.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

TEST(MixLimiter, TheLoudestCoincidenceStaysBelowFullScale) {
    SoundEffectsHelper::Instance = nullptr;
    SettingGame::instance = nullptr;
    HarnessOptions o;
    o.audio = true;
    Harness h(o);
    h.store().setInt(MyConstan::Key_SoundFx, 1);
    h.store().setInt(MyConstan::Key_Music_Bg, 1);
    ASSERT_TRUE(h.load("Level1"));
    h.seconds(0.5);
    AudioSystem& audio = h.world().audio();
    ASSERT_FALSE(audio.sounding().empty()) << "the level's music plays";
    // The music and the splash of the player's fish start together.
    EXPECT_LT(audio.mixPeak(1.0), 1.0f);

    ASSERT_TRUE(SoundEffectsHelper::Instance);
    FieldList fields;
    SoundEffectsHelper::Instance->fields(fields);
    int effects = 0;
    for (auto& [name, ptr] : fields.items)
        if (auto* clip = std::get_if<AudioClipRef*>(&ptr); clip && !(*clip)->empty()) {
            SoundEffectsHelper::Instance->MakeSound(**clip, 1);
            ++effects;
        }
    ASSERT_GE(effects, 10);
    ASSERT_GE(audio.sounding().size(), std::size_t(effects));

    EXPECT_GE(audio.mixPeak(2.0, false), 1.0f) << "without the limiter this coincidence clips";
    EXPECT_LT(audio.mixPeak(2.0), 1.0f);
    EXPECT_LE(audio.mixPeak(2.0), AudioSystem::kMixCeiling + 0.01f);
    EXPECT_LT(audio.limiterGain(), 1.0f);
    // The music turned up in the middle of it: limited at once, not a frame later.
    auto* music = h.get<AudioSource>("Sounds");
    ASSERT_NE(music, nullptr);
    const float musicVolume = music->volume;
    music->setVolume(1.0f);
    EXPECT_LT(audio.mixPeak(2.0), 1.0f);
    music->setVolume(musicVolume);

    // Once the burst is over the gain comes back up to what the voices still
    // sounding need (the music alone needs no limiting at all).
    h.seconds(6);
    float sum = 0;
    for (const SoundingVoice& v : audio.sounding())
        if (const AudioClip* c = audio.clip({v.clip})) sum += c->peak() * v.volume;
    EXPECT_NEAR(audio.limiterGain(), std::min(1.0f, AudioSystem::kMixCeiling / sum), 1e-4);
    EXPECT_LT(audio.mixPeak(1.0), 1.0f);
    h.world().audio().stopAll(*SoundEffectsHelper::Instance->oneshotAudio.get());
    h.seconds(1);
    EXPECT_FLOAT_EQ(audio.limiterGain(), 1.0f) << "the music alone is not turned down";
}

}  // namespace
}  // namespace gr::test
