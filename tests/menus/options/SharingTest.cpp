// The main menu's leaderboard entry, sharing with a picture, rating, and the
// capture tool: what the player sees and what lands in the data folder.
#include <SDL_image.h>

#include <filesystem>

#include "OptionsScreen.hpp"
#include "core/MyConstan.hpp"
#include "menus/options/MySocial.hpp"
#include "menus/options/ShowLeaderBoardBegin.hpp"
#include "menus/options/screenshot.hpp"
#include "platform/Device.hpp"
#include "platform/Methods.hpp"
#include "platform/share/NativeShare.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"

namespace gr::test {
namespace {

namespace fs = std::filesystem;

// A screen with a drawn frame and, unless `memoryOnly`, a data folder.
struct DrawnScreen {
    // Declared ahead of h because the harness takes its store path from this folder, and members
    // are built in declaration order. Destruction runs the other way, so the harness is gone
    // before the folder is.
    TempDir dir;
    Harness h;
    explicit DrawnScreen(const std::string& scene, bool memoryOnly = false, int width = 320, int height = 180)
        : h(options(memoryOnly ? std::string() : dir.file("settings.db"), width, height)) {
        h.load(scene);
        h.frames(2);
    }
    static HarnessOptions options(const std::string& store, int width, int height) {
        HarnessOptions o;
        o.storePath = store;
        o.renderer = true;
        o.width = width;
        o.height = height;
        return o;
    }
    // Collects the folder's direct entries whose names begin with prefix. rfind with position 0
    // can match only at the very start of a name. The order of directory iteration is unspecified,
    // so callers should rely on the count, or index the result only when it holds one file.
    std::vector<fs::path> files(const std::string& prefix) const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
        return out;
    }
};

std::pair<int, int> pngSize(const fs::path& p) {
    SDL_Surface* s = IMG_Load(p.string().c_str());
    // An unreadable picture reports 0 by 0, so the caller's size comparison fails with a clear
    // message instead of a null dereference.
    if (!s) return {0, 0};
    // The size is copied out before the surface is freed, as s is invalid afterwards.
    std::pair<int, int> out{s->w, s->h};
    SDL_FreeSurface(s);
    return out;
}

TEST(LeaderBoardEntry, TheMainMenuHidesBothButtonsAndKeepsItsRowTidy) {
    OptionsScreen s("Begin");
    ASSERT_TRUE(s.loaded);
    EXPECT_EQ(s.h.store().getInt(MyConstan::Key_Show_Google_Leaderboard), 0);
    EXPECT_FALSE(s.active("Canvas/BottomLeft/BtLeaderboard"));
    EXPECT_FALSE(s.active("Canvas/BottomLeft/BtAchievements"));
    // What is left of the row sits side by side from the corner, with no hole.
    const char* row[] = {"Canvas/BottomLeft/BtArchiment", "Canvas/BottomLeft/BtShareFace",
                         "Canvas/BottomLeft/BtRate"};
    ScreenBox before;
    for (const char* path : row) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(s.active(path));
        ScreenBox b = s.screen.widgetBox(path);
        EXPECT_TRUE(b.inside(1280, 720));
        // The first button has no neighbour on its left, so the gap checks wait until a box has
        // been stored in before.
        if (before.right > 0) {
            EXPECT_GT(b.left, before.right);
            // A hidden button that still held its slot would leave a gap at least one button wide,
            // so the gap has to stay below the width of the current button.
            EXPECT_LT(b.left - before.right, b.width());
        }
        before = b;
    }
}

TEST(LeaderBoardEntry, TheStoredSwitchDecidesWhetherTheButtonsShow) {
    struct Case {
        int stored;
        // Only 0 hides the buttons among these values; -1 counts as on, the same as 1.
        bool shown;
    } cases[] = {{0, false}, {1, true}, {-1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        OptionsScreen s("SceneOption");
        World& w = s.world();
        GameObject* canvas = w.find("Canvas");
        auto* board = w.createObject("Board", canvas)->addComponent<Button>();
        auto* achievements = w.createObject("Achievements", canvas)->addComponent<Button>();
        w.store.setInt(MyConstan::Key_Show_Google_Leaderboard, c.stored);
        auto* entry = w.createObject("Entry")->addComponent<ShowLeaderBoardBegin>();
        // Both buttons must be assigned before the first frame runs, because that is when the
        // component shows or hides them and wires their clicks.
        entry->btLeaderBoard = board;
        entry->btArchiment = achievements;
        s.h.frames(1);
        EXPECT_EQ(board->gameObject()->activeSelf(), c.shown);
        EXPECT_EQ(achievements->gameObject()->activeSelf(), c.shown);
        if (c.shown) {
            s.h.clearLog();
            board->onClick.invoke();  // wired, and behind it nothing
            achievements->onClick.invoke();
            // The message after the check is evaluated only on failure, so front is not called on
            // an empty list.
            EXPECT_TRUE(s.h.errors().empty()) << s.h.errors().front();
        }
    }
}

TEST(MainMenuLinks, RateOpensTheStoreLinkAndShareSendsTheStorePage) {
    OptionsScreen s("Begin");
    ASSERT_TRUE(s.loaded);
    s.tapWidget("Canvas/BottomLeft/BtRate");
    // The exact count also catches a tap that opens the link twice.
    ASSERT_EQ(Device::openedURLs().size(), 1u);
    EXPECT_EQ(Device::openedURLs()[0], MyConstan::linkRate);
    EXPECT_TRUE(s.h.logged(std::string("open URL: ") + MyConstan::linkRate));
}

TEST(ShareWithPicture, TheCaptionAndLinkGoWithAPictureInTheDataFolder) {
    DrawnScreen s("SceneOption");
    s.h.store().setInt(MyConstan::Key_Language, 5);  // German
    MySocial* social = s.h.world().createObject("Social")->addComponent<MySocial>();
    s.h.frames(1);
    ASSERT_FALSE(social->captionShareText.empty());
    // The method is called by its name, so the assertion also fails if ShareFB cannot be found on
    // the component.
    ASSERT_TRUE(Methods::call(social, "ShareFB"));
    EXPECT_TRUE(s.files("share").empty()) << "the picture waits for the frame to be drawn";
    s.h.frames(1);
    const fs::path picture = fs::path(s.dir.path()) / NativeShare::imageFileName;
    ASSERT_TRUE(fs::exists(picture));
    // The shared picture has the size of the screen, 320 by 180, unlike the capture tool below,
    // which doubles it.
    EXPECT_EQ(pngSize(picture), std::make_pair(320, 180));
    // The log line is built from the link, the quoted caption and the full path of the picture, so
    // a change to any of the three shows up here.
    EXPECT_TRUE(s.h.logged(std::string("share: ") + MyConstan::linkStore + " \"" + social->captionShareText +
                           "\" with " + picture.string()));
    // Shared again, the one picture is replaced: nothing piles up.
    social->ShareScreehshot();
    s.h.frames(1);
    EXPECT_EQ(s.files("share").size(), 1u);
}

TEST(ShareWithPicture, WithoutADataFolderTheTextStillGoes) {
    DrawnScreen s("SceneOption", true);
    MySocial* social = s.h.world().createObject("Social")->addComponent<MySocial>();
    s.h.frames(1);
    social->postTwitter();
    s.h.frames(1);
    EXPECT_TRUE(s.h.logged("no data folder"));
    // The expected text ends at the caption's closing quote; with a data folder the path of the
    // picture would follow it.
    EXPECT_TRUE(s.h.logged(std::string("share: ") + MyConstan::linkStore + " \"" + social->captionShareText + "\""));
}

TEST(CaptureTool, SpaceOrTheFlagSavesTheScreenAtTwiceItsSize) {
    DrawnScreen s("SceneOption");
    auto* tool = s.h.world().createObject("Shot")->addComponent<screenshot>();
    s.h.frames(1);
    // A frame without a key press or the flag must write nothing, which gives the later counts a
    // start at zero.
    EXPECT_TRUE(s.files("shot_").empty());

    s.h.key("Space");
    s.h.frames(1);
    auto shots = s.files("shot_");
    ASSERT_EQ(shots.size(), 1u);
    // Twice the 320 by 180 screen gives 640 by 360.
    EXPECT_EQ(pngSize(shots[0]), std::make_pair(640, 360));

    // File names carry the game time to two decimals, so two captures within the same hundredth of
    // a second would share a name. Three frames of 1/60 s move the clock on by 0.05 s, which keeps
    // the second file apart from the first.
    s.h.frames(3);
    tool->TakeAShot = true;
    // The clock advances before the tool runs in the next frame, so the expected name uses the
    // current time plus one frame of 1/60 s.
    const std::string expected = screenshot::fileName(s.h.world().time.time() + 1.0 / 60.0);
    s.h.frames(1);
    // The tool resets the flag itself once it has taken the shot; left set, it would ask for
    // another capture on the next frame.
    EXPECT_FALSE(tool->TakeAShot);
    EXPECT_TRUE(fs::exists(fs::path(s.dir.path()) / expected)) << expected;
    EXPECT_EQ(s.files("shot_").size(), 2u);
    s.h.frames(2);
    EXPECT_EQ(s.files("shot_").size(), 2u) << "one capture per press";
}

TEST(CaptureTool, NamesTheFileByGameTime) {
    EXPECT_EQ(screenshot::fileName(0), "shot_0.00.png");
    // The time is written with exactly two decimals, so 12.5 becomes 12.50 and 0 becomes 0.00.
    EXPECT_EQ(screenshot::fileName(12.5), "shot_12.50.png");
}

TEST(CaptureTool, WithoutADataFolderNothingIsWritten) {
    DrawnScreen s("SceneOption", true);
    s.h.world().createObject("Shot")->addComponent<screenshot>()->TakeAShot = true;
    s.h.frames(2);
    EXPECT_TRUE(s.h.logged("screenshot: no data folder"));
    // The temporary folder exists even for a memory-only screen, so this confirms that no capture
    // ended up there.
    EXPECT_TRUE(s.files("shot_").empty());
}

}  // namespace
}  // namespace gr::test
