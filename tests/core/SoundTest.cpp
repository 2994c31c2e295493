// Effects obey "sound_fx"; the level sound's ambience, thunder and music mute.
#include <gtest/gtest.h>

#include "core/MyConstan.hpp"
#include "menus/SoundEffectsHelper.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

// Runs the core/Sound scene in a harness with audio switched on and counts how often named clips
// were played. Each test stores its switches before loading the scene, advances time by frames or
// seconds, then compares the counts or the state of the music source. Counts add up from the start
// unless a test clears them, so later expectations include earlier plays.
class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        // The instance is static and would outlive a test's harness, so it is dropped before the
        // next world is built.
        SoundEffectsHelper::Instance = nullptr;
        HarnessOptions o;
        o.audio = true;
        h = std::make_unique<Harness>(o);
    }
    std::unique_ptr<Harness> h;
    int played(const std::string& clip) { return h->world().audio().countPlayed(clip); }
};

TEST_F(Sound, EffectsPlayOnlyWhenSwitchedOn) {
    for (int value : {0, 2, 1}) {
        h->store().setInt(MyConstan::Key_SoundFx, value);
        ASSERT_TRUE(h->load("core/Sound"));
        h->frame();
        // Drops whatever loading and the first frame played, so the count covers the single call
        // below.
        h->world().audio().clearPlayed();
        SoundEffectsHelper::Instance->MakeDopMoiCaSound();
        h->frame();
        EXPECT_EQ(played("dopMoiCaSound"), value == 1 ? 1 : 0) << value;
    }
}

TEST_F(Sound, ThunderEveryElevenSecondsInLevel14AndPausingDelaysIt) {
    h->store().setInt(MyConstan::Key_SoundFx, 1);
    ASSERT_TRUE(h->load("core/Sound"));
    h->seconds(10.9);
    EXPECT_EQ(played("samSetBgSound"), 0);
    h->seconds(0.2);
    // The sound component starts before the controller here, so both start a chain.
    EXPECT_EQ(played("samSetBgSound"), 2);
    h->world().time.timeScale = 0;
    h->seconds(5);
    h->world().time.timeScale = 1;
    // Only unpaused time counts: 11.1 s plus 10.8 s is 21.9 s, just short of the second strike at
    // 22 s; the next 0.3 s passes it.
    h->seconds(10.8);
    EXPECT_EQ(played("samSetBgSound"), 2);
    h->seconds(0.3);
    EXPECT_EQ(played("samSetBgSound"), 4);
}

TEST_F(Sound, AmbientBubblesAndWavesWaitForTheirFirstDelay) {
    h->store().setInt(MyConstan::Key_SoundFx, 1);
    ASSERT_TRUE(h->load("core/Sound"));
    h->seconds(2.9);
    EXPECT_EQ(played("botNuocSound"), 0);
    h->seconds(0.2);
    EXPECT_EQ(played("botNuocSound"), 1);
    EXPECT_EQ(played("songBienSound"), 0);
    h->seconds(1.0);
    EXPECT_EQ(played("songBienSound"), 1);
}

TEST_F(Sound, TheMusicFollowsItsSwitchWithinAFrame) {
    h->store().setInt(MyConstan::Key_Music_Bg, 1);
    ASSERT_TRUE(h->load("core/Sound"));
    h->frame();
    auto* music = h->get<AudioSource>("Sounds");
    ASSERT_TRUE(music->isPlaying());
    h->store().setInt(MyConstan::Key_Music_Bg, 2);
    h->frame();
    EXPECT_TRUE(music->isMuted());
    h->store().setInt(MyConstan::Key_Music_Bg, 1);
    h->frame();
    EXPECT_FALSE(music->isMuted());
    EXPECT_TRUE(music->isPlaying());
}

}  // namespace
}  // namespace gr::test
