// The tutorial scene: one page at a time stepped through with the arrows, captions
// in the stored language, and the flag button that opens the language picker.
#include <string>

#include "OptionsScreen.hpp"
#include "core/MyConstan.hpp"
#include "menus/options/ScrollItem.hpp"
#include "menus/options/TutorialMenu.hpp"
#include "platform/i18n/LocalizationManager.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace gr::test {
namespace {

// Opens the tutorial scene with a chosen language index already in the store, English (3) by
// default, and gives the tests short ways to read the visible page and the flag on the language
// button. The index has to be stored before the scene loads, which the prepare callback of the
// base class ensures. The tests then drive the arrows and the picker by taps, and compare the
// captions with LocalizationManager.
struct Tutorial : OptionsScreen {
    explicit Tutorial(int language = 3)
        : OptionsScreen("Tutorial", [language](Store& s) { s.setInt(MyConstan::Key_Language, language); }) {}
    TutorialMenu* menu() { return get<TutorialMenu>("Camera"); }
    // The index of the one page shown; -1 when none or several are.
    int shownPage() {
        // The first visible page puts its index in shown, and a second one turns it into -2, which
        // no later page can undo. With pages 0 and 2 visible it goes from -1 to 0 to -2, and the
        // result is -1.
        int shown = -1;
        auto& pages = menu()->images;
        for (int i = 0; i < static_cast<int>(pages.size()); ++i)
            if (pages[i]->activeInHierarchy()) shown = shown == -1 ? i : -2;
        return shown < 0 ? -1 : shown;
    }
    std::string flag() { return get<Image>("Canvas/ButtonSetLanguage")->sprite.name; }
};

TEST(TutorialMenu, OpensOnTheFirstPageWithTheStoredLanguagesFlagAndCaptions) {
    Tutorial s(16);
    ASSERT_TRUE(s.loaded);
    TutorialMenu* m = s.menu();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->indexNow, 0);
    EXPECT_EQ(s.shownPage(), 0);
    EXPECT_FALSE(s.active("Canvas/ScrollVewLanguage"));
    EXPECT_EQ(s.flag(), "flags/th-TH");

    LocalizationManager& lm = LocalizationManager::of(s.world());
    EXPECT_EQ(lm.currentLanguage(), "th-TH");
    for (const char* key : {"textPlayHome", "textChooseLevel", "textTouchControl", "textNumberLife", "textFishAbleEat",
                            "textMermaid", "textOptionScene"}) {
        // The search includes inactive objects, because captions on pages other than the first are
        // not visible yet.
        bool found = false;
        for (Text* t : s.world().findObjectsOfType<Text>(true))
            if (t->text == lm.getText(key)) found = true;
        EXPECT_TRUE(found) << key;
    }
    EXPECT_EQ(m->textMermaid->text, lm.getText("textMermaid"));
}

TEST(TutorialMenu, ArrowsStepThroughThePagesAndStopAtBothEnds) {
    Tutorial s;
    ASSERT_TRUE(s.loaded);
    int last = static_cast<int>(s.menu()->images.size()) - 1;
    // At least four pages are needed, so that the loop below passes through pages in the middle as
    // well as both ends.
    ASSERT_GE(last, 3);

    // On page 0 there is nothing before it, so the tap must leave the page as it is.
    s.tapWidget("Canvas/BtPrev");
    EXPECT_EQ(s.shownPage(), 0);
    for (int i = 1; i <= last; ++i) {
        s.tapWidget("Canvas/BtNext");
        EXPECT_EQ(s.shownPage(), i);
    }
    // One press too many must not be counted: the index stays at last, so a single step back
    // afterwards shows last - 1.
    s.tapWidget("Canvas/BtNext");
    EXPECT_EQ(s.menu()->indexNow, last);
    EXPECT_EQ(s.shownPage(), last);
    s.tapWidget("Canvas/BtPrev");
    EXPECT_EQ(s.shownPage(), last - 1);
}

TEST(TutorialMenu, ChoosingALanguagePutsItsFlagOnTheButtonAndRewritesTheCaptions) {
    Tutorial s;
    ASSERT_TRUE(s.loaded);
    s.tapWidget("Canvas/ButtonSetLanguage");
    ASSERT_TRUE(s.active("Canvas/ScrollVewLanguage"));
    ScrollItem* japanese = nullptr;
    // The row is looked up by the language index it carries, not by its place in the list, so
    // reordering the picker does not break the test.
    for (ScrollItem* si : s.object("Canvas/ScrollVewLanguage")->getComponentsInChildren<ScrollItem>())
        if (si->index == 9) japanese = si;
    ASSERT_TRUE(japanese);
    // Clicking the button directly works even if the row is scrolled out of view.
    japanese->buttonSetLanguage->click();
    s.h.frames(1);

    EXPECT_EQ(s.h.store().getInt(MyConstan::Key_Language), 9);
    EXPECT_EQ(s.flag(), "flags/ja-JP");
    EXPECT_FALSE(s.active("Canvas/ScrollVewLanguage"));
    LocalizationManager& lm = LocalizationManager::of(s.world());
    // The scene is not reloaded, so texts already on screen have to be rewritten in place, both
    // the menu's own caption and the title.
    EXPECT_EQ(s.menu()->textPlayHome->text, lm.getText("textPlayHome"));
    EXPECT_EQ(s.get<Text>("Canvas/Title/Label")->text, lm.getText("uiTutorialTitle"));
}

TEST(TutorialMenu, TheCloseButtonHidesThePicker) {
    Tutorial s;
    s.tapWidget("Canvas/ButtonSetLanguage");
    ASSERT_TRUE(s.active("Canvas/ScrollVewLanguage"));
    s.tapWidget("Canvas/ScrollVewLanguage/BtClose");
    EXPECT_FALSE(s.active("Canvas/ScrollVewLanguage"));
    // Closing the picker chooses nothing, so the flag of the default language, index 3, stays on
    // the button.
    EXPECT_EQ(s.flag(), "flags/en");
}

}  // namespace
}  // namespace gr::test
