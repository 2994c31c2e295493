// Every caption of the options scene, the tutorial (scene, pages and the level
// overlay) and the language pickers fits its box in every language at 1280x720:
// the longest translation decides the layout. Lines wrap only where ICU allows a
// line break, which is what keeps Thai and CJK captions whole inside their widgets.
#include <set>
#include <string>

#include "OptionsScreen.hpp"
#include "core/MyConstan.hpp"
#include "menus/options/TutorialMenu.hpp"
#include "platform/i18n/LanguageList.hpp"
#include "platform/text/TextEngine.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/IcuBoundaries.hpp"

namespace gr::test {
namespace {

Canvas* canvasOf(GameObject* g) {
    for (; g; g = g->parent())
        if (auto* c = g->getComponent<Canvas>()) return c;
    return nullptr;
}

bool inside(GameObject* g, GameObject* root) {
    for (; g; g = g->parent())
        if (g == root) return true;
    return false;
}

// Every caption with text on screen, or only those under `root`.
void expectCaptionsFit(OptionsScreen& s, GameObject* root = nullptr) {
    UiSystem& ui = UiSystem::of(s.world());
    ui.layout();
    int checked = 0;
    for (Text* t : s.world().findObjectsOfType<Text>()) {
        if (t->text.empty() || (root && !inside(t->gameObject(), root))) continue;
        SCOPED_TRACE(t->gameObject()->path() + " \"" + t->text + "\"");
        Canvas* canvas = canvasOf(t->gameObject());
        ASSERT_TRUE(canvas);
        const float scale = canvas->scaleFactor();
        const UiRect r = t->rectTransform()->rect();
        const int w = std::max(1, int(std::lround(std::fabs(r.width) * scale)));
        const int h = std::max(1, int(std::lround(std::fabs(r.height) * scale)));
        const TextLayout L = ui.text().layout(t->text, t->drawStyle(scale, w, h));
        EXPECT_FALSE(L.wordCut) << "a word cut between its letters";
        EXPECT_LE(L.contentWidth, w) << "wider than its box";
        EXPECT_GE(L.inkTop, 0) << "cut off at the top";
        EXPECT_LE(L.inkBottom, h) << "cut off at the bottom";
        const std::set<std::size_t> breaks = icuBoundaries(L.text, UBRK_LINE);
        for (std::size_t i = 1; i < L.lines.size(); ++i)
            EXPECT_TRUE(breaks.count(L.lines[i].begin)) << "broken inside a word before byte " << L.lines[i].begin;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

class CaptionFit : public ::testing::TestWithParam<int> {
protected:
    const LanguageInfo& lang() const { return languageList()[std::size_t(GetParam())]; }
    OptionsScreen::Prepare stored() const {
        const int value = lang().value;
        return [value](Store& st) { st.setInt(MyConstan::Key_Language, value); };
    }
};

TEST_P(CaptionFit, OptionsSceneAndItsPicker) {
    OptionsScreen s("SceneOption", stored());
    ASSERT_TRUE(s.loaded);
    expectCaptionsFit(s);
    s.tapWidget("Canvas/BtLanguage");
    ASSERT_TRUE(s.active("Canvas/ScrollVewLanguage"));
    expectCaptionsFit(s);
}

TEST_P(CaptionFit, EveryTutorialPageAndThePicker) {
    OptionsScreen s("Tutorial", stored());
    ASSERT_TRUE(s.loaded);
    // The pages share one place; shown together, every caption is laid out at once.
    for (auto& page : s.get<TutorialMenu>("Camera")->images) page->setActive(true);
    s.h.frames(1);
    expectCaptionsFit(s);
    s.tapWidget("Canvas/ButtonSetLanguage");
    ASSERT_TRUE(s.active("Canvas/ScrollVewLanguage"));
    expectCaptionsFit(s);
}

TEST_P(CaptionFit, MainMenuPicker) {
    OptionsScreen s("Begin", stored());
    ASSERT_TRUE(s.loaded);
    s.tapWidget("Canvas/ButtonSetLanguage");
    ASSERT_TRUE(s.active("Canvas/ScrollVewLanguage"));
    expectCaptionsFit(s);
}

TEST_P(CaptionFit, TutorialOverlayOfTheFirstLevel) {
    OptionsScreen s("Level1", stored());
    ASSERT_TRUE(s.loaded);
    ASSERT_TRUE(s.active("Canvas/MenuTutorial/TutorialVideo"));
    expectCaptionsFit(s, s.object("Canvas/MenuTutorial"));
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionFit, ::testing::Range(0, 19), [](const ::testing::TestParamInfo<int>& i) {
    std::string code = languageList()[std::size_t(i.param)].code;
    for (char& c : code)
        if (c == '-') c = '_';
    return code;
});

}  // namespace
}  // namespace gr::test
