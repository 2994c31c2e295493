// The tutorial overlay over a level: it pauses play when it starts, and its
// buttons swap it with the corner and control panels.
#include "menus/HudScene.hpp"
#include "menus/MenuControls.hpp"
#include "menus/options/MenuTutorial.hpp"
#include "platform/Methods.hpp"
#include "support/ScreenDriver.hpp"

namespace gr::test {
namespace {

struct Overlay : HudScene {
    MenuTutorial* tutorial = nullptr;
    Overlay() {
        GameObject* o = world().instantiateResource("Options/MenuTutorial", world().find("Canvas"));
        tutorial = o ? o->getComponent<MenuTutorial>() : nullptr;
        if (tutorial) {
            tutorial->panelControl = object("Canvas/PanelControl");
            tutorial->menuTopRight = object("Canvas/MenuTopRight");
        }
        h.frames(2);
    }
    bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
};

TEST(MenuTutorial, PausesTheLevelWithTheExplanationShown) {
    Overlay s;
    ASSERT_TRUE(s.tutorial);
    EXPECT_EQ(s.clock(), 0.0f);
    EXPECT_TRUE(s.shown(s.tutorial->tutorialVideo));
    double t = s.gameTime();
    s.h.frames(10);
    EXPECT_EQ(s.gameTime(), t);
}

TEST(MenuTutorial, GotItBringsBackThePanelsAndHandsTheClockToTheControlPanel) {
    // In levels 1 and 2 the control panel starts with isShow cleared, so its toggle
    // runs play again; later levels keep the scene's value and the toggle opens it, paused.
    struct Case {
        bool isShow;
        float clock;
    } cases[] = {{false, 1.0f}, {true, 0.0f}};
    for (const Case& c : cases) {
        Overlay s;
        ASSERT_TRUE(s.tutorial);
        auto* controls = s.object("Canvas/PanelControl")->getComponent<MenuControls>();
        ASSERT_TRUE(controls);
        controls->isShow = c.isShow;
        s.tapWidget("Canvas/MenuTutorial(Clone)/TutorialVideo/BtGotIt");
        EXPECT_FALSE(s.shown(s.tutorial->tutorialVideo));
        EXPECT_FALSE(s.shown(s.tutorial->menuTutorial));
        EXPECT_TRUE(s.shown(s.tutorial->panelControl));
        EXPECT_TRUE(s.shown(s.tutorial->menuTopRight));
        EXPECT_TRUE(s.h.logged("hide tutorial"));
        EXPECT_EQ(s.clock(), c.clock) << "isShow " << c.isShow;
    }
}

TEST(MenuTutorial, ShowingAgainHidesTheCornerAndControlPanels) {
    Overlay s;
    ASSERT_TRUE(s.tutorial);
    s.tutorial->HideTutorialVideo();
    ASSERT_TRUE(Methods::call(s.tutorial, "ShowTutorialVideo"));
    EXPECT_TRUE(s.shown(s.tutorial->tutorialVideo));
    EXPECT_TRUE(s.shown(s.tutorial->menuTutorial));
    EXPECT_FALSE(s.shown(s.tutorial->panelControl));
    EXPECT_FALSE(s.shown(s.tutorial->menuTopRight));
    EXPECT_TRUE(s.h.logged("show tutorial"));

    ASSERT_TRUE(Methods::call(s.tutorial, "HideMenuTutorial"));
    EXPECT_FALSE(s.shown(s.tutorial->menuTutorial));
    EXPECT_TRUE(s.shown(s.tutorial->tutorialVideo));
}

// The first two levels open on the overlay, paused, until "Got it!" is tapped;
// from the third level on the game starts running with no overlay.
TEST(MenuTutorial, OnlyTheFirstTwoLevelsOpenOnItAndGotItStartsPlay) {
    struct Case {
        int level;
        bool overlay;
    } cases[] = {{1, true}, {2, true}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        HarnessOptions o;
        o.levelTutorial = true;
        Harness h(o);
        ScreenDriver screen{h};
        ASSERT_TRUE(h.load("Level" + std::to_string(c.level)));
        h.frames(3);
        const double t = h.world().time.time();
        EXPECT_EQ(screen.active("Canvas/MenuTutorial/TutorialVideo"), c.overlay);
        EXPECT_EQ(h.world().time.timeScale, c.overlay ? 0.0f : 1.0f);
        h.frames(30);
        EXPECT_EQ(h.world().time.time() > t, !c.overlay) << "play runs only without the overlay";
        if (!c.overlay) continue;

        EXPECT_TRUE(screen.active("Canvas/PanelControl"));
        EXPECT_TRUE(screen.active("Canvas/MenuTopRight"));
        screen.tapWidget("Canvas/MenuTutorial/TutorialVideo/BtGotIt");
        h.frames(2);
        EXPECT_FALSE(screen.active("Canvas/MenuTutorial/TutorialVideo"));
        EXPECT_FALSE(screen.active("Canvas/MenuTutorial/Backdrop"));
        EXPECT_EQ(h.world().time.timeScale, 1.0f);
        const double resumed = h.world().time.time();
        h.frames(10);
        EXPECT_GT(h.world().time.time(), resumed);
    }
}

}  // namespace
}  // namespace gr::test
