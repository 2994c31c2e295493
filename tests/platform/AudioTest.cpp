// Sound in a running scene: music that a setting mutes within a frame, one-shots
// that overlap, players that stop with their objects, and clips that are missing.
// The silent backend records what played; one test runs the same through the
// real mixer on SDL's dummy sound driver.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/Registry.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

// The level music switch: the scene's music is muted exactly while "music_bg" is 2.
class MusicSwitch : public Component {
    GR_COMPONENT(MusicSwitch)
public:
    // Asks the store every frame, so a changed setting acts at the next update without anyone
    // being told. It also writes mute each time and so overrides a mute set on this player by
    // other code.
    void update() override {
        if (auto* a = getComponent<AudioSource>()) a->mute = world().store.getInt("music_bg") == 2;
    }
};
// Registered so that a scene can create the component by its name.
GR_REGISTER_COMPONENT(MusicSwitch);

// Plays its clips as one-shots on its own player when asked.
class EffectPlayer : public Component {
    GR_COMPONENT(EffectPlayer)
public:
    // Filled from the scene through fields(). Tests pick by index, so the order matters: 0 is
    // "dopMoiCaSound" and 3 is "songBienSound".
    std::vector<AudioClipRef> clips;
    void fields(FieldVisitor& v) override { v("clips", clips); }
    // Needs an AudioSource on the same object. An index outside the list throws, because of at().
    void play(int i, float volume) { getComponent<AudioSource>()->playOneShot(clips.at(i), volume); }
};
GR_REGISTER_COMPONENT(EffectPlayer);

struct SoundScene : ::testing::Test {
    Harness h;
    AudioSystem& audio() { return h.world().audio(); }
    void SetUp() override { ASSERT_TRUE(h.load("device/Sounds")); }
    // Counts tracks and one-shots alike. The path is the full one from the root, such as
    // "Canvas/CoinTotal/AudioCoin".
    int soundingAt(const std::string& path) {
        int n = 0;
        for (auto& v : audio().sounding()) n += v.object == path;
        return n;
    }
    // Returns a copy held in a static, so the pointer outlives the loop but the next call
    // overwrites it, and it does not follow later changes. Ask again after each frame; null means
    // the object sounds nothing.
    const SoundingVoice* music() {
        static SoundingVoice found;
        for (auto& v : audio().sounding())
            if (v.object == "Sounds") return &(found = v);
        return nullptr;
    }
};

TEST_F(SoundScene, MusicStartsWithTheSceneAndLoops) {
    h.frame();
    ASSERT_EQ(audio().countPlayed("music_level"), 1);
    const PlayedSound& p = audio().played().front();
    EXPECT_EQ(p.object, "Sounds");
    EXPECT_TRUE(p.loop);
    EXPECT_FALSE(p.oneShot);
    EXPECT_FLOAT_EQ(p.volume, 0.8f);
    float length = h.get<AudioSource>("Sounds")->clipLength();
    EXPECT_GT(length, 5.0f);
    // A second past the clip's end: without the loop the voice would be gone by now.
    h.seconds(length + 1);
    ASSERT_NE(music(), nullptr);  // a loop outlives its clip
    EXPECT_TRUE(h.get<AudioSource>("Sounds")->isPlaying());
    EXPECT_TRUE(h.errors().empty()) << h.errors().front();
}

TEST_F(SoundScene, MusicSettingMutesOnTheNextFrameAndUnmutingDoesNotRestart) {
    h.store().setInt("music_bg", 1);
    h.frames(2);
    ASSERT_NE(music(), nullptr);
    EXPECT_FALSE(music()->muted);
    h.store().setInt("music_bg", 2);
    h.frame();
    ASSERT_NE(music(), nullptr);  // muted, still running
    EXPECT_TRUE(music()->muted);
    // Time passes while muted, so a track stopped by the mute and started again later would show
    // as a second play in the log.
    h.seconds(2);
    h.store().setInt("music_bg", 1);
    h.frame();
    ASSERT_NE(music(), nullptr);
    EXPECT_FALSE(music()->muted);
    EXPECT_EQ(audio().countPlayed("music_level"), 1);  // the same track went on
}

TEST_F(SoundScene, OneShotsOverlapAndEndAfterTheirLength) {
    auto* fx = h.get<EffectPlayer>("Effects");
    h.frame();
    for (int i = 0; i < 6; ++i) fx->play(0, 1.0f);  // six bites in one frame
    fx->play(1, 1.0f);
    // Six bites and one button sound, with no frame between them: no one-shot replaces another.
    EXPECT_EQ(soundingAt("Effects"), 7);
    EXPECT_EQ(audio().countPlayed("dopMoiCaSound"), 6);
    // The two clips may differ in length, so wait for the longer one and a little more.
    float longest = std::max(audio().clip({"dopMoiCaSound"})->length(), audio().clip({"buttonSound"})->length());
    h.seconds(longest + 0.1);
    EXPECT_EQ(soundingAt("Effects"), 0);
    EXPECT_FALSE(h.get<AudioSource>("Effects")->isPlaying());  // one-shots are not the track
}

TEST_F(SoundScene, OneShotVolumeIsScaledByThePlayersVolume) {
    h.frame();
    h.get<EffectPlayer>("Effects")->play(3, 0.05f);  // the waves
    // Changed while the first one-shot still sounds. A voice's volume is its own times the
    // player's: 0.05 * 1 = 0.05 before, 0.05 * 0.5 = 0.025 now. The log keeps the volume at the
    // start, so the first entry still reads 0.05.
    h.get<AudioSource>("Effects")->setVolume(0.5f);
    h.get<EffectPlayer>("Effects")->play(3, 0.05f);
    const auto& log = audio().played();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2].clip, "songBienSound");
    EXPECT_TRUE(log[log.size() - 2].oneShot);
    EXPECT_FLOAT_EQ(log[log.size() - 2].volume, 0.05f);
    EXPECT_FLOAT_EQ(log.back().volume, 0.025f);
    EXPECT_NEAR(log.back().time, h.world().time.time(), 1e-9);
    for (auto& v : audio().sounding()) {
        if (v.object == "Effects") {
            EXPECT_FLOAT_EQ(v.volume, 0.025f);  // the first one followed the player
        }
    }
}

TEST_F(SoundScene, ActivatingTheCoinCounterPlaysItAndDeactivatingStopsIt) {
    GameObject* coin = h.world().find("Canvas/CoinTotal")->child(0);
    h.frame();
    EXPECT_EQ(audio().countPlayed("coinCount"), 0);
    // The object is inactive at first, which is why nothing was played so far. Activation starts
    // the sound at once, before any frame.
    coin->setActive(true);
    EXPECT_EQ(soundingAt("Canvas/CoinTotal/AudioCoin"), 1);
    h.seconds(3);
    EXPECT_EQ(soundingAt("Canvas/CoinTotal/AudioCoin"), 1);  // it loops while counting
    coin->setActive(false);
    EXPECT_EQ(soundingAt("Canvas/CoinTotal/AudioCoin"), 0);
    coin->setActive(true);  // a second count starts the sound again
    EXPECT_EQ(audio().countPlayed("coinCount"), 2);
}

TEST_F(SoundScene, EveryWayOfSwitchingAPlayerOffStopsTrackAndOneShots) {
    struct Way {
        const char* name;
        void (*apply)(Harness&, GameObject*);
    };
    // Destroying runs a frame before the check; the first three ways have to silence the player at
    // once.
    const Way ways[] = {
        {"stop()", [](Harness&, GameObject* o) { o->getComponent<AudioSource>()->stop(); }},
        {"disable the player", [](Harness&, GameObject* o) { o->getComponent<AudioSource>()->setEnabled(false); }},
        {"deactivate the object", [](Harness&, GameObject* o) { o->setActive(false); }},
        {"destroy the object", [](Harness& h, GameObject* o) { h.world().destroy(o); h.frame(); }},
        {"load another scene", [](Harness& h, GameObject*) { h.load("device/Touches"); }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        // Each way leaves its scene changed, so each gets a harness of its own and the fixture's
        // is not used.
        Harness fresh;
        ASSERT_TRUE(fresh.load("device/Sounds"));
        fresh.frame();
        GameObject* tap = fresh.find("Tap");
        tap->getComponent<AudioSource>()->play();
        tap->getComponent<AudioSource>()->playOneShot({"bombSound"}, 1);
        // Makes sure both the track and the one-shot are running, or the check below would pass on
        // silence.
        ASSERT_EQ(fresh.world().audio().sounding().size(), 3u);  // music, tap, bomb
        w.apply(fresh, tap);
        for (auto& v : fresh.world().audio().sounding()) EXPECT_NE(v.object, "Tap") << v.clip;
    }
}

TEST_F(SoundScene, PlayRestartsTheTrackAndANewClipReplacesTheOld) {
    auto* tap = h.get<AudioSource>("Tap");
    h.frame();
    tap->play();
    EXPECT_TRUE(tap->isPlaying());
    h.seconds(0.5);
    // Playing again while still playing logs a second start but leaves one voice: the track
    // restarts and does not overlap as one-shots do.
    tap->play();
    EXPECT_EQ(soundingAt("Tap"), 1);
    EXPECT_EQ(audio().countPlayed("tapWater"), 2);
    // A random background pick: the object's own player changes clip.
    tap->clip = {"music_bg_2"};
    tap->loop = true;
    tap->play();
    // The new clip takes over the player's single track, so the old one must have ended.
    ASSERT_EQ(soundingAt("Tap"), 1);
    EXPECT_TRUE(audio().isSounding("music_bg_2"));
    EXPECT_FALSE(audio().isSounding("tapWater"));
    h.seconds(tap->clipLength() + 1);
    EXPECT_TRUE(tap->isPlaying());

    tap->clip = {"tapWater"};
    tap->loop = false;
    tap->play();
    h.seconds(tap->clipLength() + 0.1);
    EXPECT_FALSE(tap->isPlaying());  // a clip that does not loop ends
}

TEST_F(SoundScene, MissingClipLogsOnceNamingFileAndObjectAndPlaysNothing) {
    auto* broken = h.get<AudioSource>("Broken");
    h.frame();
    std::size_t before = audio().played().size();
    // Three tries from two objects, yet one error in all. It names the object that asked first,
    // and the later tries stay quiet.
    broken->play();
    broken->playOneShot({"noSuchClip"}, 1);
    h.get<EffectPlayer>("Effects")->getComponent<AudioSource>()->playOneShot({"noSuchClip"}, 1);
    h.frames(3);
    ASSERT_EQ(h.errors().size(), 1u);
    const std::string& e = h.errors().front();
    EXPECT_NE(e.find("noSuchClip.wav"), std::string::npos) << e;
    EXPECT_NE(e.find("Broken"), std::string::npos) << e;
    EXPECT_FALSE(broken->isPlaying());
    EXPECT_EQ(audio().played().size(), before);
    EXPECT_EQ(soundingAt("Broken"), 0);
    EXPECT_NE(music(), nullptr);  // the rest goes on
}

TEST_F(SoundScene, UnreadableClipLogsTheFileAndTheObject) {
    TempDir dir;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // clip is read. It starts like a wave file but cannot be decoded.
    std::ofstream(dir.file("garbled.wav")) << "RIFF but not really a wave file";
    // Lets the bare name "garbled" be found in the temporary folder.
    audio().addClipFolder(dir.path());
    auto* tap = h.get<AudioSource>("Tap");
    tap->clip = {"garbled"};
    h.frame();
    tap->play();
    // The second try must not log again.
    tap->play();
    ASSERT_EQ(h.errors().size(), 1u);
    EXPECT_NE(h.errors()[0].find(dir.file("garbled.wav")), std::string::npos) << h.errors()[0];
    EXPECT_NE(h.errors()[0].find("Tap"), std::string::npos) << h.errors()[0];
    EXPECT_FALSE(tap->isPlaying());
}

TEST_F(SoundScene, MutedPlayerStartsSilentAndKeepsTimeForItsOneShots) {
    auto* fx = h.get<AudioSource>("Effects");
    // Muted before the one-shot starts: the voice is still created and counted, only silent.
    // Unmuting then makes the same voice heard and adds no second one.
    fx->setMute(true);
    h.frame();
    h.get<EffectPlayer>("Effects")->play(2, 1);
    ASSERT_EQ(soundingAt("Effects"), 1);
    EXPECT_TRUE(audio().played().back().muted);
    fx->setMute(false);
    EXPECT_EQ(soundingAt("Effects"), 1);
    for (auto& v : audio().sounding()) {
        if (v.object == "Effects") {
            EXPECT_FALSE(v.muted);
        }
    }
}

// The same player calls through SDL_mixer, on SDL's dummy sound driver.
TEST(MixerBackend, PlaysOverlapsMutesAndStopsOnARealMixer) {
    // The last argument 0 keeps a driver already chosen in the environment. It has to be set
    // before init opens the sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Harness h;
    ASSERT_TRUE(h.load("device/Sounds"));
    AudioSystem& a = h.world().audio();
    // A machine where no driver opens skips the test instead of failing it.
    if (!a.init(false) || a.isHeadless()) GTEST_SKIP() << "no sound driver";
    auto* fx = h.get<AudioSource>("Effects");
    auto* tap = h.get<AudioSource>("Tap");
    tap->loop = true;
    tap->play();
    for (int i = 0; i < 40; ++i) fx->playOneShot({"gameWinSound"}, 0.5f);  // more than the first channels
    h.frame();
    EXPECT_TRUE(tap->isPlaying());
    // 40 one-shots and the looping tap. SDL_mixer starts with 8 channels, so more have to be
    // allocated or some of these voices would be missing.
    EXPECT_EQ(int(a.sounding().size()), 41);
    const AudioClip* win = a.clip({"gameWinSound"});
    ASSERT_NE(win, nullptr);
    ASSERT_NE(win->chunk(), nullptr);
    // The clip must be long enough that no one-shot ends by itself before the counts are taken.
    EXPECT_GT(win->length(), 0.5f);
    tap->setMute(true);
    EXPECT_TRUE(tap->isPlaying());
    // Stops this player's 40 one-shots together and leaves the muted tap: 41 - 40 = 1.
    fx->stop();
    EXPECT_EQ(int(a.sounding().size()), 1);
    a.pauseAll(true);
    EXPECT_TRUE(tap->isPlaying());  // paused, not ended
    a.pauseAll(false);
    tap->stop();
    EXPECT_FALSE(tap->isPlaying());
    fx->playOneShot({"noSuchClip"}, 1);
    EXPECT_EQ(h.countLogged("noSuchClip"), 1);
    // After shutdown the system counts as headless again.
    a.shutdown();
    EXPECT_TRUE(a.isHeadless());
}

}  // namespace
}  // namespace gr::test

namespace gr::test {
namespace {

// Without a sound device the game says so in one warning line of its own; the
// driver's own complaints stay off the terminal.
TEST(MissingSoundDevice, IsOneWarningLineAndNoDriverNoise) {
    TempDir dir;
    // Runs the real game with ALSA pointed at card 77, which a machine is not expected to have.
    // 2>&1 is needed because popen reads only standard output, while warnings and driver messages
    // may go to standard error.
    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa AUDIODEV=hw:77,0 '") +
                                GULPREEF_BINARY + "' --scene Level1 --frames 2 --data-dir '" + dir.path() +
                                "' 2>&1";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::vector<std::string> lines;
    // A longer line would arrive in pieces, each then checked as a line of its own.
    char buf[1024];
    while (std::fgets(buf, sizeof buf, out)) lines.emplace_back(buf);
    // Read to the end first, then close. A status of 0 means the game ran its frames and left
    // normally although it had no sound.
    ASSERT_EQ(pclose(out), 0);
    int sound = 0;
    for (const std::string& l : lines) {
        EXPECT_EQ(l.rfind("[error]", 0), std::string::npos) << l;
        EXPECT_EQ(l.find("ALSA lib"), std::string::npos) << l;
        // Any line that speaks of sound must be the warning itself, and the count after the loop
        // makes sure it came exactly once.
        if (l.find("sound") != std::string::npos) {
            ++sound;
            EXPECT_EQ(l.rfind("[warn]  no sound device", 0), 0u) << l;
        }
    }
    EXPECT_EQ(sound, 1);
}

}  // namespace
}  // namespace gr::test
