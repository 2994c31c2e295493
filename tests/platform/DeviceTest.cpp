// Device services: the system language, links, vibration, quitting, screen
// captures, and the app going to the background and coming back.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/audio/Audio.hpp"
#include "platform/Device.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/input/SdlEvents.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

using L = SystemLanguage;

// locale is the raw text as a system might report it, including forms that are malformed on
// purpose.
struct LocaleCase {
    const char* locale;
    SystemLanguage expected;
};
// Case, the separator, and endings such as ".UTF-8" or "@euro" make no difference. For Chinese the
// script or region decides: TW, HK and Hant give the traditional form, CN and Hans the simplified
// one, and Hans wins over HK in "zh_Hans_HK". "english" is unknown, so a language code has to
// match as a whole and not by its first letters.
const LocaleCase kLocales[] = {
    {"de", L::German},           {"de-AT", L::German},        {"sv-SE", L::Swedish},
    {"en_US.UTF-8", L::English}, {"EN-gb", L::English},       {"fr_CA@euro", L::French},
    {"zh", L::Chinese},          {"zh-CN", L::ChineseSimplified}, {"zh_Hans_HK", L::ChineseSimplified},
    {"zh-TW", L::ChineseTraditional}, {"zh-Hant", L::ChineseTraditional}, {"zh_HK", L::ChineseTraditional},
    {"nb-NO", L::Norwegian},     {"nn", L::Norwegian},        {"no", L::Norwegian},
    {"iw", L::Hebrew},           {"he-IL", L::Hebrew},        {"in", L::Indonesian},
    {"id-ID", L::Indonesian},    {"pt_BR", L::Portuguese},    {"es-419", L::Spanish},
    {"sr-Latn-RS", L::SerboCroatian}, {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian},
    {"ms-MY", L::Malay},         {"hi-IN", L::Hindi},         {"th", L::Thai},
    {"vi-VN", L::Vietnamese},    {"ja_JP", L::Japanese},      {"ko-KR", L::Korean},
    {"tr", L::Turkish},          {"ru", L::Russian},          {"uk", L::Ukrainian},
    {"be", L::Belarusian},       {"eu", L::Basque},           {"fo", L::Faroese},
    {"C", L::Unknown},           {"", L::Unknown},            {"xx-YY", L::Unknown},
    {"english", L::Unknown},     {"-", L::Unknown},
};

TEST(SystemLanguage, LocalesMapToTheEnginesLanguages) {
    for (const LocaleCase& c : kLocales)
        EXPECT_EQ(Device::languageFromLocale(c.locale), c.expected)
            << "\"" << c.locale << "\" gave " << Device::languageName(Device::languageFromLocale(c.locale));
}

TEST(SystemLanguage, OverrideStandsInForTheDeviceAndEndsWithTheWorld) {
    {
        // The override is set while this harness lives and must be gone once the block has closed
        // it.
        Harness h;
        Device::setLocaleOverride("de-DE");
        EXPECT_EQ(Device::systemLanguage(), L::German);
        Device::setLocaleOverride("sv");
        EXPECT_EQ(Device::systemLanguage(), L::Swedish);
    }
    Harness h;
    // No override is set in this second world, so Korean has to come from the variable. It is
    // unset again because the environment is shared by the whole test process.
    setenv("GULPREEF_LOCALE", "ko_KR", 1);
    EXPECT_EQ(Device::systemLanguage(), L::Korean);
    unsetenv("GULPREEF_LOCALE");
    EXPECT_EQ(Device::languageName(L::SerboCroatian), std::string("SerboCroatian"));
}

TEST(DeviceServices, HeadlessLinksAreLoggedAndRecordedNotOpened) {
    Harness h;
    // The call reports success although nothing is opened, so game code takes the same path as on
    // a device.
    EXPECT_TRUE(Device::openURL("market://details?id=com.example.gulpreef"));
    EXPECT_TRUE(h.logged("open URL: market://details?id=com.example.gulpreef"));
    EXPECT_FALSE(Device::openURL(""));  // an unset link opens nothing
    EXPECT_EQ(h.errors().size(), 1u);
    // The refused empty link left an error but no record, so the list holds just the first one.
    ASSERT_EQ(Device::openedURLs().size(), 1u);
    EXPECT_EQ(Device::openedURLs()[0], "market://details?id=com.example.gulpreef");
}

TEST(DeviceServices, VibrationWithoutHardwareIsSilentAndQuitEndsTheRun) {
    Harness h;
    ASSERT_TRUE(h.load("device/Touches"));
    Device::vibrate();
    Device::vibrate();
    EXPECT_EQ(Device::vibrationCount(), 2);
    EXPECT_TRUE(h.errors().empty());
    EXPECT_FALSE(h.world().quitRequested());
    // quit() only raises a request that the world carries; the test process goes on and can read
    // it.
    Device::quit();
    EXPECT_TRUE(h.world().quitRequested());
}

// ------------------------------------------------------------------ screen capture

void writeCheckerPng(const std::string& path) {
    // Left half red, right half blue. Width and height differ, so a scaler that mixes them up
    // gives the wrong size.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 0, 0));
    SDL_Rect right{2, 0, 2, 3};
    SDL_FillRect(s, &right, SDL_MapRGB(s->format, 0, 0, 255));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

// A loaded PNG may have another pixel layout, so the pixel is read from a converted copy. The
// pitch is in bytes, and dividing it by 4 gives the row length in 32-bit pixels. The caller keeps
// ownership of s; x and y must lie inside it.
SDL_Color pixel(SDL_Surface* s, int x, int y) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    Uint32 v = static_cast<Uint32*>(c->pixels)[y * c->pitch / 4 + x];
    SDL_Color out;
    SDL_GetRGBA(v, c->format, &out.r, &out.g, &out.b, &out.a);
    SDL_FreeSurface(c);
    return out;
}

TEST(ScreenCapture, UpscaledPictureIsAWholeMultipleWithItsColoursInPlace) {
    Harness h;
    TempDir dir;
    writeCheckerPng(dir.file("frame.png"));
    ASSERT_TRUE(Device::upscalePng(dir.file("frame.png"), dir.file("shot_2.png"), 2));
    SDL_Surface* out = IMG_Load(dir.file("shot_2.png").c_str());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->w, 8);
    EXPECT_EQ(out->h, 6);
    EXPECT_EQ(pixel(out, 0, 0).r, 255);
    EXPECT_EQ(pixel(out, 0, 0).b, 0);
    // The last pixel of the 8 by 6 picture, which also shows that the final row and column were
    // filled.
    EXPECT_EQ(pixel(out, 7, 5).b, 255);
    EXPECT_EQ(pixel(out, 7, 5).r, 0);
    SDL_FreeSurface(out);

    // A missing source and a missing target folder each return false and log one error, which
    // makes the two counted below.
    EXPECT_FALSE(Device::upscalePng(dir.file("none.png"), dir.file("x.png"), 2));
    EXPECT_FALSE(Device::upscalePng(dir.file("frame.png"), dir.file("no/such/folder/x.png"), 2));
    EXPECT_EQ(h.errors().size(), 2u);
}

TEST(ScreenCapture, CaptureOfTheLastFrameIsTwiceTheScreen) {
    TempDir dir;
    HarnessOptions o;
    o.renderer = true;
    o.width = 320;
    o.height = 180;
    Harness h(o);
    ASSERT_TRUE(h.load("device/Touches"));
    h.frame();
    bool ok = Device::captureScreenshot(dir.file("shot_1.5.png"), 2);
    // No frame file is left behind, whatever happened.
    EXPECT_FALSE(std::filesystem::exists(dir.file("shot_1.5.png.frame.png")));
    // Skipped only after the check for a leftover file, which must hold for a failed capture too.
    // A failure is expected to have logged its reason, since back() needs at least one error.
    if (!ok) GTEST_SKIP() << "the renderer cannot take screenshots here: " << h.errors().back();
    SDL_Surface* out = IMG_Load(dir.file("shot_1.5.png").c_str());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->w, 640);
    EXPECT_EQ(out->h, 360);
    SDL_FreeSurface(out);
}

// ------------------------------------------------------------------ background and foreground

struct AppStateFixture : ::testing::Test {
    // Declared before h, so it is destroyed after it: the harness is gone before its folder is
    // removed.
    TempDir dir;
    std::unique_ptr<Harness> h;
    void SetUp() override {
        HarnessOptions o;
        // A store on disk, so that a second Store can open the same file and see what has really
        // been committed.
        o.storePath = dir.file("settings.db");
        h = std::make_unique<Harness>(o);
        ASSERT_TRUE(h->load("device/Sounds"));
        h->frame();
    }
};

TEST_F(AppStateFixture, BackgroundCommitsTheStoreAtOnceAndNotifiesInOrder) {
    std::vector<std::string> calls;
    GameObject* tap = h->find("Tap");
    GameObject* broken = h->find("Broken");
    Device::addBackgroundListener(tap, [&] { calls.push_back("tap:bg"); });
    Device::addForegroundListener(tap, [&] { calls.push_back("tap:fg"); });
    Device::addForegroundListener(broken, [&] { calls.push_back("broken:fg"); });
    // A listener without an owner is bound to no object, so removing or destroying objects leaves
    // it in place.
    Device::addForegroundListener(nullptr, [&] {
        calls.push_back("world:fg");
        throw std::runtime_error("listener fault");  // logged, the others still run
    });
    // Writes to the store from inside the notification, so the value reaches the disk only if the
    // listeners run before the commit.
    Device::addBackgroundListener(broken, [&] { h->store().setString("savedBy", "listener"); });

    h->store().setInt("coin", 1234);  // written this frame, not yet committed
    Device::enterBackground();
    // Must change nothing: "tap:bg" appears once in the calls below.
    Device::enterBackground();  // the second of SDL's two background events
    EXPECT_TRUE(Device::inBackground());
    EXPECT_TRUE(h->world().audio().paused());
    {
        // A separate connection sees committed data only, while the harness still has the store
        // open.
        Store other;  // what a killed process would find on disk
        ASSERT_TRUE(other.open(dir.file("settings.db")));
        EXPECT_EQ(other.getInt("coin"), 1234);
        EXPECT_EQ(other.getString("savedBy"), "listener");
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"tap:bg"}));

    // The owner dies while the app is in the background; its listener must go with it, so
    // "broken:fg" is missing from the calls below.
    h->world().destroyImmediate(broken);
    Device::enterForeground();
    EXPECT_FALSE(Device::inBackground());
    EXPECT_FALSE(h->world().audio().paused());
    EXPECT_EQ(calls, (std::vector<std::string>{"tap:bg", "tap:fg", "world:fg"}));
    EXPECT_TRUE(h->logged("listener fault"));

    Device::removeListeners(tap);
    Device::enterBackground();
    Device::enterForeground();
    // Three calls from before and one more "world:fg".
    EXPECT_EQ(calls.size(), 4u);  // only the ownerless one is left
}

TEST_F(AppStateFixture, AppEventsAreHandledOnTheMainThreadAndQueuedFromOthers) {
    SdlEvents::initSubsystems(true);
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    // For an SDL event filter, 0 drops the event and 1 lets it into the queue.
    EXPECT_EQ(SdlEvents::appEventFilter(nullptr, &e), 0);  // handled, dropped
    EXPECT_TRUE(Device::inBackground());

    SDL_Event other{};
    other.type = SDL_KEYDOWN;
    EXPECT_EQ(SdlEvents::appEventFilter(nullptr, &other), 1);  // not ours: passes

    // Android sends them from its own thread: they wait in the queue for the main loop.
    e.type = SDL_APP_DIDENTERFOREGROUND;
    int fromThread = -1;
    // Joined at once, so the result is written before it is read and the two threads never touch
    // it together.
    std::thread([&] { fromThread = SdlEvents::appEventFilter(nullptr, &e); }).join();
    EXPECT_EQ(fromThread, 1);
    EXPECT_TRUE(Device::inBackground());
    // Stands for the main loop taking the queued event, and it is here that the state changes.
    SdlEvents::translate(h->world(), e);
    EXPECT_FALSE(Device::inBackground());

    e.type = SDL_APP_TERMINATING;
    h->store().setInt("level", 7);
    SdlEvents::translate(h->world(), e);
    EXPECT_TRUE(h->world().quitRequested());
    Store disk;
    // Read while the harness is still open: the value must be on disk as soon as the event is
    // handled, not at a later shutdown.
    ASSERT_TRUE(disk.open(dir.file("settings.db")));
    EXPECT_EQ(disk.getInt("level"), 7);
}

TEST_F(AppStateFixture, MainLoopWaitsInTheBackgroundUntilTheAppIsBack) {
    // Pushing and pumping events needs SDL's event subsystem; the call at the end of the test
    // gives it back.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SdlEvents::initSubsystems(true);
    SDL_Event e{};
    e.type = SDL_APP_DIDENTERBACKGROUND;
    SDL_PushEvent(&e);  // the filter sees it at once on this thread
    ASSERT_TRUE(Device::inBackground());
    // Written by the helper thread and read by this one, hence atomic.
    std::atomic<bool> pushed{false};
    std::thread back([&] {
        // Gives pump time to be waiting already when the event arrives.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        SDL_Event f{};
        f.type = SDL_APP_DIDENTERFOREGROUND;
        // Set before the push: the other way round, pump could return while the flag is still
        // false and the check would fail by chance.
        pushed = true;
        SDL_PushEvent(&f);
    });
    long long frame = h->world().frame();
    EXPECT_TRUE(SdlEvents::pump(h->world()));
    EXPECT_TRUE(pushed);  // pump did not return before the app came back
    EXPECT_FALSE(Device::inBackground());
    // Waiting must not advance the game: the frame count is the same as before the pump.
    EXPECT_EQ(h->world().frame(), frame);
    // A std::thread that is destroyed while still joinable ends the process.
    back.join();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace gr::test
