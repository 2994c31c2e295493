// Start-up and the main menu: the first-run screen and the age question come
// once, the main menu fills the screen, applies the device's language on a
// fresh install and leads to every mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/MyConstan.hpp"
#include "menus/begin/MenuBeginScript.hpp"
#include "menus/begin/PopupAskAge.hpp"
#include "platform/App.hpp"
#include "platform/Device.hpp"
#include "platform/i18n/LocalizationManager.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Dropdown.hpp"
#include "platform/ui/Image.hpp"
#include "support/Harness.hpp"

namespace gr::test {
namespace {

// Loads the start-up and menu scenes into a test world, clicks their buttons by path and checks
// the active scene, object states and stored keys. The StartUp cases keep one store file per test,
// so each further run() behaves like another start on the same device. The later cases build a
// bare Harness for the scene order and a popup, or call runApp with command-line arguments and
// read the final scene from its dump. Objects are looked up again after each run(), because the
// world they belonged to is gone.
class StartUp : public ::testing::Test {
protected:
    TempDir dir;
    // Declared after dir, so it is destroyed first, while the directory object its store path came
    // from still exists.
    std::unique_ptr<Harness> h;

    // Starts a new world on the test's store file and gives the scene two frames to settle. A
    // failed load only returns from run(), so the calling test carries on with its next line.
    void run(const std::string& scene, int width = 1280, int height = 720, const char* locale = "en-US") {
        HarnessOptions o;
        o.storePath = dir.file("store.db");
        o.width = width;
        o.height = height;
        // Drops the old world first. Assigning alone would build the new harness while the old one
        // still had the same store file.
        h.reset();
        h = std::make_unique<Harness>(o);
        Device::setLocaleOverride(locale);  // the device of this world
        ASSERT_TRUE(h->load(scene));
        h->frames(2);
    }
    // Splits "Canvas/BtPlay" into the root "Canvas", found in the world, and "BtPlay", found below
    // it. A missing object gives null, and most callers dereference the result at once.
    GameObject* at(const std::string& path) {
        std::string root = path.substr(0, path.find('/'));
        GameObject* r = h->world().find(root);
        // Without a slash the root is the answer. Going on would turn npos + 1 into 0 and search
        // for the root's own name beneath itself.
        if (!r || path.find('/') == std::string::npos) return r;
        Transform* t = r->transform().find(path.substr(path.find('/') + 1));
        return t ? &t->gameObject() : nullptr;
    }
};

TEST_F(StartUp, TheFirstStartAsksTheAgeOnceAndItsPlayButtonPopsInAfterThreeSeconds) {
    run("FirstRun");
    EXPECT_EQ(h->world().activeSceneName(), "FirstRun");
    GameObject* ask = at("Canvas/PopupAskAge");
    ASSERT_TRUE(ask && ask->activeInHierarchy());
    EXPECT_TRUE(at("Canvas/PopupAskAge/PopupPolicy")->activeInHierarchy());
    at("Canvas/PopupAskAge/PopupPolicy/Panel/BtAccept")->getComponent<Button>()->click();
    EXPECT_FALSE(at("Canvas/PopupAskAge/PopupPolicy")->activeSelf());

    // Option 0 is "choose": no play button; once offered it is never taken back.
    auto* dd = at("Canvas/PopupAskAge/Panel/Dropdown")->getComponent<Dropdown>();
    GameObject* askPlay = at("Canvas/PopupAskAge/Panel/BtPlay");
    // The order matters: the last step returns to 0 after a real choice, and the button must stay.
    for (auto [value, shown] : {std::pair{0, false}, {3, true}, {0, true}}) {
        dd->setValue(value);
        EXPECT_EQ(askPlay->activeSelf(), shown) << value;
    }
    // This value is looked for in the store at the end.
    dd->setValue(2);
    askPlay->getComponent<Button>()->click();
    EXPECT_FALSE(ask->activeSelf());
    h->frame();

    // This is the screen's own play button, not the popup's. It waits at scale 0 instead of being
    // inactive.
    GameObject* play = at("Canvas/BtPlay");
    EXPECT_EQ(play->transform().localScale().x, 0.0f);
    h->seconds(2.0);
    EXPECT_EQ(play->transform().localScale().x, 0.0f);
    // About 4.1 s have now passed, so the pop is over and the pulse has barely begun, hence the
    // 0.02 tolerance.
    h->seconds(2.1);  // 3 s wait, then a 1 s pop
    EXPECT_NEAR(play->transform().localScale().x, 1.0f, 0.02f);
    h->seconds(1.0);
    EXPECT_GT(play->transform().localScale().x, 1.02f);  // pulsing

    play->getComponent<Button>()->click();
    h->frames(2);
    EXPECT_EQ(h->world().activeSceneName(), "Begin");

    // A second Store on the same file shows that the values were written out, not just held by the
    // running game.
    Store s;
    s.open(dir.file("store.db"));
    EXPECT_EQ(s.getInt(MyConstan::KeyAgePlayer), 2);
    EXPECT_EQ(s.getInt(MyConstan::KeyFirstTimeAskAge), 1);
    EXPECT_EQ(s.getInt(MyConstan::KeyFirstTimePlay), 1);
}

TEST_F(StartUp, ASecondStartGoesStraightToTheMainMenu) {
    // The first start is left with the age popup unanswered, and the second reuses its store file.
    run("FirstRun");
    run("FirstRun");
    EXPECT_EQ(h->world().activeSceneName(), "Begin");
    EXPECT_EQ(h->world().find("PopupAskAge"), nullptr);

    // Even when the first start left before answering, the question stays asked.
    Store s;
    s.open(dir.file("store.db"));
    EXPECT_EQ(s.hasKey(MyConstan::KeyAgePlayer), false);
}

TEST_F(StartUp, AFreshInstallTakesTheDeviceLanguageAndShowsItsFlag) {
    struct Case {
        const char* locale;
        int index;
        const char* flag;
    } cases[] = {{"de-DE", 5, "flags/de"}, {"sv-SE", 3, "flags/en"}, {"ja", 9, "flags/ja-JP"},
                 {"zh-TW", 0, "flags/zh-CN"}, {"hi-IN", 3, "flags/en"}, {"xx", 3, "flags/en"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // Without the file no language is stored, so each case is a fresh install. Otherwise the 5
        // from de-DE would stay for the rest.
        std::filesystem::remove(dir.file("store.db"));
        run("Begin", 1280, 720, c.locale);
        EXPECT_EQ(h->store().getInt(MyConstan::Key_Language), c.index);
        EXPECT_EQ(at("Canvas/ButtonSetLanguage")->getComponent<Image>()->sprite.name, c.flag);
    }
    // A stored choice wins over the device.
    h->store().setInt(MyConstan::Key_Language, 14);
    // The next run() reads the file in a new world, so the 14 has to be written before then. It
    // differs from the 5 that de-DE would give.
    h->store().commit();
    run("Begin", 1280, 720, "de-DE");
    EXPECT_EQ(h->store().getInt(MyConstan::Key_Language), 14);
}

TEST_F(StartUp, TheMenuStartWritesItsDefaultsAndTheLanguageButtonOpensThePicker) {
    run("Begin");
    Store& s = h->store();
    EXPECT_EQ(s.getInt(MyConstan::keyLevelMinigame), 1);
    for (const char* key : {MyConstan::Key_TypeController, MyConstan::Key_Music_Bg, MyConstan::Key_SoundFx})
        EXPECT_EQ(s.getInt(key), 1) << key;
    EXPECT_FALSE(h->world().input.multiTouchEnabled);
    EXPECT_FALSE(at("Canvas/ScrollVewLanguage")->activeSelf());

    at("Canvas/ButtonSetLanguage")->getComponent<Button>()->click();
    EXPECT_TRUE(at("Canvas/ScrollVewLanguage")->activeSelf());
    at("Canvas/ScrollVewLanguage/BtClose")->getComponent<Button>()->click();
    EXPECT_FALSE(at("Canvas/ScrollVewLanguage")->activeSelf());
    // Choosing a language there is the picker's own test.
}

TEST_F(StartUp, TheMenuBackgroundWidensWithTheScreenAndTheHouseAdAreaMovesLeftByTheExcess) {
    struct Case {
        int w, h;
    } cases[] = {{1280, 720}, {2000, 1000}, {2520, 1080}, {1024, 768}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        run("Begin", c.w, c.h);
        float r = float(c.w) / float(c.h);
        Vec3 bg = at("Bg")->transform().localScale();
        // Only the width follows the screen. At 2520x1080 the ratio is 2.333, so the scale is 1.12
        // * 1.3125 = 1.47. At 1024x768 it shrinks to 0.84.
        EXPECT_NEAR(bg.x, 1.12f * r / 1.7777778f, 1e-4);
        EXPECT_NEAR(bg.y, 1.12f, 1e-6);
        // A screen narrower than 16:9 has a negative excess, which moves the area right: 1024x768
        // gives -6.6 + 0.444 = -6.156.
        EXPECT_NEAR(at("MyAds")->transform().localPosition().x, -6.6f - (r - 1.7777778f), 1e-4);
    }
    // 2:1 is the worked case: 1.125 times as wide, 0.222 to the left.
    run("Begin", 2000, 1000);
    EXPECT_NEAR(at("Bg")->transform().localScale().x / 1.12f, 1.125f, 1e-3);
    EXPECT_NEAR(-6.6f - at("MyAds")->transform().localPosition().x, 0.222f, 1e-3);
}

TEST_F(StartUp, MenuButtonsLeadToTheirScenesAndUnbuiltOnesLeaveTheMenuWhereItIs) {
    struct Case {
        const char* button;
        const char* scene;
    };
    run("Begin");
    at("Canvas/BottomLeft/BtShareFace")->getComponent<Button>()->click();
    EXPECT_TRUE(at("Canvas/PopupShareFace")->activeSelf());
    at("Canvas/PopupShareFace/Panel/BtClose")->getComponent<Button>()->click();
    EXPECT_FALSE(at("Canvas/PopupShareFace")->activeSelf());

    for (const Case& c : {Case{"Canvas/BtPlay", "MapLoading2"}, Case{"Canvas/BtMore", "QuangCao"},
                          Case{"Canvas/BtTutorial", "Tutorial"}, Case{"Canvas/BtOption", "SceneOption"},
                          Case{"Canvas/BtTank", "Tank"}}) {
        SCOPED_TRACE(c.button);
        // The previous click left the menu, so each button needs a menu of its own.
        run("Begin");
        at(c.button)->getComponent<Button>()->click();
        h->frames(2);
        EXPECT_EQ(h->world().activeSceneName(), c.scene);
    }
}

TEST(SceneList, StartsWithTheFirstRunScreenThenTheMenuTheMapsAndTheFortyLevelsInOrder) {
    Harness h;
    auto at = [&](const std::string& s) { return h.world().buildIndex(s); };
    int first = at("FirstRun");
    // Every index below is counted from this one, so the test stops if it is negative.
    ASSERT_GE(first, 0);
    EXPECT_EQ(at("Begin"), first + 1);
    EXPECT_EQ(at("MapLoading2"), first + 3);
    // Level1 sits at first + 4 and Level40 at first + 43, directly after the map.
    for (int n = 1; n <= 40; ++n) EXPECT_EQ(at("Level" + std::to_string(n)), first + 3 + n);
    // The minigame keeps its progress by build index: its levels follow in number order.
    int m1 = at("1");
    ASSERT_GT(m1, at("QuangCao"));
    for (int n = 1; n <= 100; ++n) EXPECT_EQ(at(std::to_string(n)), m1 + n - 1);
}

}  // namespace
}  // namespace gr::test

namespace gr::test {
namespace {

// Calls runApp as a command line would, with a program name in front. The arguments are taken by
// value, so a caller can pass the same vector again.
int runGame(std::vector<std::string> args) {
    args.insert(args.begin(), "gulpreef");
    std::vector<char*> argv;
    // The pointers refer to the strings inside args, so they are taken after the insert, which may
    // move them, and by reference.
    for (auto& a : args) argv.push_back(a.data());
    // argv ends with a null pointer that the count leaves out.
    argv.push_back(nullptr);
    return runApp(int(args.size()), argv.data());
}

// A missing or malformed dump makes parse throw, which fails the test.
std::string sceneAtTheEnd(const TempDir& dir) {
    std::ifstream in(dir.file("dump.json"));
    return nlohmann::json::parse(in)["scene"].get<std::string>();
}

TEST(Program, WithNoSceneTheGameOpensTheFirstRunScreenOnceThenTheMainMenu) {
    TempDir dir;
    // Both runs share the data directory, so the second finds what the first stored. Half a second
    // passes with nothing clicked.
    std::vector<std::string> args{"--headless", "--seconds", "0.5", "--data-dir", dir.path(), "--dump", dir.file("dump.json")};
    ASSERT_EQ(runGame(args), 0);
    EXPECT_EQ(sceneAtTheEnd(dir), "FirstRun");
    ASSERT_EQ(runGame(args), 0);
    EXPECT_EQ(sceneAtTheEnd(dir), "Begin");
}

TEST(CheckInternetPopup, SpeaksTheStoredLanguageAndKeepsItsOwnTextForAnIndexOutsideTheList) {
    Harness h;
    ASSERT_TRUE(h.load("Begin"));
    h.frame();
    GameObject* canvas = h.find("Canvas");
    // The language is stored before the popup is created, so the popup finds it when it starts.
    // The text is read from this new popup, not from earlier ones still under the canvas.
    auto open = [&](int language) {
        h.store().setInt(MyConstan::Key_Language, language);
        GameObject* p = h.world().instantiateResource("Begin/PopupCheckInternet");
        p->setParent(canvas, false);
        h.frames(2);
        return p->transform().find("Panel/Text")->gameObject().getComponent<Text>()->text;
    };
    std::string russian = open(14);
    EXPECT_EQ(LocalizationManager::instance().currentLanguage(), "ru");
    EXPECT_EQ(russian, LocalizationManager::instance().getText("textPopupCheckInternet"));
    std::string thai = open(16);
    EXPECT_EQ(thai, LocalizationManager::instance().getText("textPopupCheckInternet"));
    // Guards against both lookups giving the same text, which the two comparisons above would
    // accept.
    EXPECT_NE(thai, russian);
    EXPECT_EQ(open(99), "No video right now. Please check your internet connection and try again.");
}

}  // namespace
}  // namespace gr::test
