// The options scene: the stored control type, music and effects show on the
// buttons when it opens, and each press stores its choice and takes effect at once.
#include <string>

#include "OptionsScreen.hpp"
#include "core/MyConstan.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioSource.hpp"

namespace gr::test {
namespace {

constexpr const char* kOpen = "ui/button_green_round";
constexpr const char* kClosed = "ui/button_gray_round";
const char* const kButtons[] = {"Buttons/BtTouch", "Buttons/BtSensor", "Buttons/BtGamepad"};

class OptionsScene : public OptionsScreen {
public:
    explicit OptionsScene(Prepare p = {}) : OptionsScreen("SceneOption", std::move(p), true) {}
    std::string look(const std::string& path) {
        auto* r = get<SpriteRenderer>(path);
        return r ? r->sprite.name : "<none>";
    }
    int stored(const char* key) { return h.store().getInt(key); }
    int clicks() { return world().audio().countPlayed("buttonSound"); }
    // Which of touch (1), tilt (2), game pad (3) shows open; 0 when none or several.
    int openControl() {
        int open = 0;
        for (int i = 0; i < 3; ++i)
            if (look(kButtons[i]) == kOpen) open = open ? -1 : i + 1;
        return open < 0 ? 0 : open;
    }
};

TEST(MenuOptionScript, FirstOpenStoresEverySettingOnAndShowsIt) {
    OptionsScene s;
    ASSERT_TRUE(s.loaded);
    EXPECT_EQ(s.stored(MyConstan::Key_TypeController), 1);
    EXPECT_EQ(s.stored(MyConstan::Key_Music_Bg), 1);
    EXPECT_EQ(s.stored(MyConstan::Key_SoundFx), 1);
    EXPECT_EQ(s.openControl(), 1);
    EXPECT_EQ(s.look("Buttons/BtMusicBg"), kOpen);
    EXPECT_EQ(s.look("Buttons/BtSoundFx"), kOpen);
}

TEST(MenuOptionScript, OpensWithTheStoredChoicesShown) {
    for (int type : {1, 2, 3}) {
        OptionsScene s([type](Store& st) {
            st.setInt(MyConstan::Key_TypeController, type);
            st.setInt(MyConstan::Key_Music_Bg, 2);
            st.setInt(MyConstan::Key_SoundFx, 2);
        });
        ASSERT_TRUE(s.loaded);
        EXPECT_EQ(s.openControl(), type) << "stored type " << type;
        EXPECT_EQ(s.look("Buttons/BtMusicBg"), kClosed);
        EXPECT_EQ(s.look("Buttons/BtSoundFx"), kClosed);
        EXPECT_TRUE(s.get<AudioSource>("Sounds")->isMuted());
    }
}

TEST(MenuOptionScript, EachControlButtonStoresItsTypeAndIsTheOnlyOneOpen) {
    OptionsScene s;
    ASSERT_TRUE(s.loaded);
    struct Case {
        const char* button;
        int type;
    } cases[] = {{"Buttons/BtGamepad", 3}, {"Buttons/BtSensor", 2}, {"Buttons/BtTouch", 1}, {"Buttons/BtSensor", 2}};
    for (const Case& c : cases) {
        int before = s.clicks();
        s.tapSprite(c.button);
        EXPECT_EQ(s.stored(MyConstan::Key_TypeController), c.type) << c.button;
        EXPECT_EQ(s.openControl(), c.type) << c.button;
        EXPECT_EQ(s.clicks(), before + 1) << c.button;
    }
}

TEST(MenuOptionScript, PressingTheChosenControlOnlyClicks) {
    OptionsScene s([](Store& st) { st.setInt(MyConstan::Key_TypeController, 3); });
    ASSERT_TRUE(s.loaded);
    // Knock the looks out of line: a press that changes nothing must leave them so.
    s.get<SpriteRenderer>("Buttons/BtTouch")->sprite.name = kOpen;
    s.tapSprite("Buttons/BtGamepad");
    EXPECT_EQ(s.clicks(), 1);
    EXPECT_EQ(s.stored(MyConstan::Key_TypeController), 3);
    EXPECT_EQ(s.look("Buttons/BtTouch"), kOpen);
}

TEST(MenuOptionScript, MusicStopsAndStartsWithinAFrame) {
    OptionsScene s;
    ASSERT_TRUE(s.loaded);
    auto* music = s.get<AudioSource>("Sounds");
    ASSERT_TRUE(music);
    EXPECT_FALSE(music->isMuted());

    s.tapSprite("Buttons/BtMusicBg");
    EXPECT_EQ(s.stored(MyConstan::Key_Music_Bg), 2);
    EXPECT_EQ(s.look("Buttons/BtMusicBg"), kClosed);
    EXPECT_TRUE(music->isMuted());

    s.tapSprite("Buttons/BtMusicBg");
    EXPECT_EQ(s.stored(MyConstan::Key_Music_Bg), 1);
    EXPECT_EQ(s.look("Buttons/BtMusicBg"), kOpen);
    EXPECT_FALSE(music->isMuted());
}

TEST(MenuOptionScript, EffectsOffStillClicksAndEffectsOnIsSilent) {
    OptionsScene s;
    ASSERT_TRUE(s.loaded);
    s.tapSprite("Buttons/BtSoundFx");
    EXPECT_EQ(s.stored(MyConstan::Key_SoundFx), 2);
    EXPECT_EQ(s.look("Buttons/BtSoundFx"), kClosed);
    EXPECT_EQ(s.clicks(), 1);

    // Muted now: the control buttons work without a sound.
    s.tapSprite("Buttons/BtGamepad");
    EXPECT_EQ(s.stored(MyConstan::Key_TypeController), 3);
    EXPECT_EQ(s.clicks(), 1);

    s.tapSprite("Buttons/BtSoundFx");
    EXPECT_EQ(s.stored(MyConstan::Key_SoundFx), 1);
    EXPECT_EQ(s.look("Buttons/BtSoundFx"), kOpen);
    EXPECT_EQ(s.clicks(), 1);
}

// The choice reaches the next level the player opens: from its first frame the
// stick steers under the game pad and does nothing under touch.
TEST(MenuOptionScript, TheChosenControlSteersFromTheNextLevelsFirstFrame) {
    struct Case {
        int before;
        const char* button;
        bool stickSteers;
    } cases[] = {{1, "Buttons/BtGamepad", true}, {3, "Buttons/BtTouch", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        OptionsScene s([&](Store& st) { st.setInt(MyConstan::Key_TypeController, c.before); });
        s.tapSprite(c.button);
        ASSERT_TRUE(s.h.load("Level3"));
        s.h.frame();
        GameObject* player = s.world().findWithTag(MyConstan::TagPlayer);
        ASSERT_TRUE(player);
        s.world().input.setAxis("Horizontal", 1);
        const float x0 = player->transform().position().x;
        s.h.frame();
        const float moved = player->transform().position().x - x0;
        if (c.stickSteers) EXPECT_GT(moved, 0.02f);
        else EXPECT_NEAR(moved, 0.0f, 1e-4);
    }
}

TEST(MenuOptionScript, BackGoesToTheMainMenu) {
    OptionsScene s;
    ASSERT_TRUE(s.loaded);
    s.tapSprite("Buttons/BtBack");
    // The main menu may not be in this build's scene list; then the load is refused by name.
    if (s.world().sceneExists("Begin"))
        EXPECT_EQ(s.world().activeSceneName(), "Begin");
    else
        EXPECT_TRUE(s.h.logged("Scene \"Begin\" cannot be loaded"));
}

}  // namespace
}  // namespace gr::test
